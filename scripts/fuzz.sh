#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for the given number of seconds (default 60).
# Exits non-zero on any finding; a crashing input is kept under build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds per fuzzer]" >&2
    exit 2
fi

cmake --preset fuzz
cmake --build --preset fuzz

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
findings="build/fuzz/findings"
mkdir -p "$findings"

# Seeds: one file per line of text, each an edge the rules care about.
seed_texts() {
    local dir="$1"
    shift
    mkdir -p "$dir"
    local i=0
    for text in "$@"; do
        printf '%s' "$text" >"$dir/seed-$i"
        i=$((i + 1))
    done
}

seed_texts "$work/parse" "0" "007" "  42" "-5" "+5" "2147483647" "-2147483648" "2147483648" \
    "\$1F" "x1f" "X1F" "0x1F" "0X1f" "-\$80000000" "\$FFFFFFFF" "\$000000000FFFFFFFF" \
    "\$100000000" "1 2" "- 5" "0x" "\$"
cat >"$work/parse.dict" <<'EOF'
"$"
"x"
"X"
"0x"
"0X"
"-"
"+"
" "
"2147483647"
"2147483648"
"FFFFFFFF"
"80000000"
EOF

# Convert seeds: a byte choosing small or full-range base, the number, the base (little-endian).
mkdir -p "$work/convert"
printf '\x00\xff\xff\xff\x7f\x02\x00\x00\x00' >"$work/convert/largest-base-2"
printf '\x00\x00\x00\x00\x80\xfe\xff\xff\xff' >"$work/convert/smallest-base-minus-2"
printf '\x00\xff\x00\x00\x00\x24\x00\x00\x00' >"$work/convert/base-36"
printf '\x00\x63\x00\x00\x00\x25\x00\x00\x00' >"$work/convert/base-37"
printf '\x01\xff\xff\xff\xff\x00\x00\x00\x80' >"$work/convert/most-negative-base"
printf '\x01\xff\xff\xff\x7f\xff\xff\xff\x7f' >"$work/convert/largest-base"
printf '\x00\x05\x00\x00\x00\x01\x00\x00\x00' >"$work/convert/base-1"

# Self-check seeds: the same header (the byte's low bit set for a full-range number and base),
# then the learner's text; for the working, cells end in \x1f and rows in \x1e.
mkdir -p "$work/self_check"
# 255 in base 8 under the header, then the text with its escapes expanded (%b, as echo -e).
octal_seed() {
    { printf '\x00\xff\x00\x00\x00\x08\x00\x00\x00'; printf '%b' "$2"; } >"$work/self_check/$1"
}
octal_seed right-answer '377'
octal_seed top-down-with-minus '  -0773 '
octal_seed unicode-minus-cyrillic '\xe2\x88\x923\xd0\xa17'
octal_seed right-working '255\x1f31\x1f7\x1f7\x1e31\x1f3\x1f7\x1f7\x1e3\x1f0\x1f3\x1f3'
octal_seed out-of-range-then-huge '255\x1f30\x1f15\x1fF\x1e\x1e31\x1f9223372036854775807\x1f-7'
printf '\x01\x00\x00\x00\x80\xfe\xff\xff\xff10000000000000000000000000000000' \
    >"$work/self_check/smallest-base-minus-2"
printf '\x00\x39\x30\x00\x00\x64\x00\x00\x001 23 45' >"$work/self_check/groups-base-100"
printf '\x01\x00\x00\x00\x80\x00\x00\x00\x80-2147483648\x1f1\x1f0\x1f0\x1e1\x1f0\x1f1' \
    >"$work/self_check/most-negative-base"
cat >"$work/self_check.dict" <<'EOF'
"\x1f"
"\x1e"
"-"
"\xe2\x88\x92"
" "
"\xd0\xa1"
"\xc2\xa0"
"0"
"9223372036854775808"
"2147483648"
EOF

# Written-number seeds: the same header (a number written back, then the base the text is read
# in, little-endian), then the text; the fields of a task row end in \x1f.
mkdir -p "$work/written_number"
written_seed() {
    { printf '\x01\xff\x00\x00\x00%b' "$2"; printf '%b' "$3"; } >"$work/written_number/$1"
}
written_seed octal '\x08\x00\x00\x00' '  -0377 '
written_seed unicode-minus-cyrillic '\x10\x00\x00\x00' '\xe2\x88\x92F\xd0\xa1'
written_seed negative-base-minus '\xfd\xff\xff\xff' '-1021'
written_seed groups-base-100 '\x64\x00\x00\x00' '1 n 045'
written_seed most-negative-in-base-2 '\x02\x00\x00\x00' '-10000000000000000000000000000000'
written_seed task-row '\x08\x00\x00\x00' '377\x1f8\x1f10'
printf '\x01\x00\x00\x00\x80\x00\x00\x00\x801 0' >"$work/written_number/most-negative-base"
cat >"$work/written_number.dict" <<'EOF'
"\x1f"
"-"
"\xe2\x88\x92"
" "
"\xd0\xa1"
"\xd1\x96"
"0"
"10"
"2147483648"
"-2147483648"
EOF

status=0
summary=()
for name in parse convert self_check written_number; do
    binary="build/fuzz/fuzz/$name/fuzz_$name"
    log="$work/$name.log"
    options=(-max_total_time="$seconds" -print_final_stats=1
        -artifact_prefix="$findings/$name-")
    [ -f "$work/$name.dict" ] && options+=(-dict="$work/$name.dict")
    echo "== fuzz_$name for $seconds s"
    if "$binary" "${options[@]}" "$work/$name" >"$log" 2>&1; then
        result=ok
    else
        result=FAILED
        status=1
        tail -n 40 "$log"
    fi
    runs="$(sed -n 's/^Done \([0-9]*\) runs in .*/\1/p' "$log" | tail -n 1)"
    summary+=("fuzz_$name: ${runs:-?} executions, $result")
done

echo "== summary"
printf '%s\n' "${summary[@]}"
if [ "$status" -ne 0 ]; then
    echo "findings kept in $findings" >&2
fi
exit "$status"

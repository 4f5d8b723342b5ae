#!/usr/bin/env bash
# numbase-sheet as a script runs it: exit 2 with one line naming the option for every bad one,
# exit 1 naming the file for every write that fails, and in neither case a file or a temporary
# file left; on success the same files for the same options, read back by check_exports.py.
set -uo pipefail
tool=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs the tool in a fresh folder $work/NAME, its output and messages kept beside the folder.
run_in() {
    local name=$1
    shift
    mkdir "$work/$name"
    status=0
    (cd "$work/$name" && "$tool" "$@") >"$work/$name.out" 2>"$work/$name.err" || status=$?
}

# The messages isolate what they quote (U+2068 ... U+2069); the texts looked for here leave that out.
plain_err() {
    sed 's/\xe2\x81\xa8//g; s/\xe2\x81\xa9//g' "$work/$1.err"
}

left_in() {
    find "$work/$1" -mindepth 1 -printf '%P\n' | sort | tr '\n' ' '
}

# expect_refused NAME TEXT ARGUMENTS...: exit 2, one line on stderr holding TEXT, nothing written.
expect_refused() {
    local name=$1 text=$2
    shift 2
    run_in "$name" "$@"
    [ "$status" -eq 2 ] || fail "$name: exit $status, not 2"
    [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "$name: not one line: $(cat "$work/$name.err")"
    plain_err "$name" | grep -qF -- "$text" || fail "$name: no «$text» in: $(cat "$work/$name.err")"
    [ ! -s "$work/$name.out" ] || fail "$name: wrote to standard output"
    [ -z "$(left_in "$name")" ] || fail "$name: left $(left_in "$name")"
}

outputs=(--pdf s.pdf --gift s.txt --moodle-xml s.xml --csv s.csv)
sheet=(--topics "groups,from-decimal" --level medium --variants 3 --tasks 4 --seed 77)

expect_refused unknown-option "невідомий параметр «--colour»" "${sheet[@]}" --colour red "${outputs[@]}"
expect_refused unknown-topic "--topics: очікується from-decimal, to-decimal або groups" \
    --topics groups,octal --level easy --variants 2 --tasks 2 --seed 1 "${outputs[@]}"
expect_refused no-variants "--variants: очікується ціле число від 1 до 40, а не «0»" \
    --topics groups --level easy --variants 0 --tasks 2 --seed 1 "${outputs[@]}"
expect_refused forty-one-variants "--variants: очікується ціле число від 1 до 40, а не «41»" \
    --topics groups --level easy --variants 41 --tasks 2 --seed 1 "${outputs[@]}"
expect_refused twenty-one-tasks "--tasks: очікується ціле число від 1 до 20, а не «21»" \
    --topics groups --level easy --variants 2 --tasks 21 --seed 1 "${outputs[@]}"
expect_refused seed-beyond-32-bits "--seed: очікується ціле число від 0 до 4294967295" \
    --topics groups --level easy --variants 2 --tasks 2 --seed 4294967296 "${outputs[@]}"
expect_refused unknown-level "--level: очікується easy, medium або hard, а не «expert»" \
    --topics groups --level expert --variants 2 --tasks 2 --seed 1 "${outputs[@]}"
expect_refused no-output "немає жодного виводу" "${sheet[@]}"
expect_refused missing-value "--csv: бракує значення" "${sheet[@]}" --pdf s.pdf --csv

# expect_unwritten NAME FILE REASON ARGUMENTS...: exit 1, one line naming FILE and REASON, and
# the folder as it was before (only what the setup put there). The tool runs under "${wrap[@]}".
wrap=()
expect_unwritten() {
    local name=$1 file=$2 reason=$3 before
    shift 3
    before=$(left_in "$name")
    status=0
    (cd "$work/$name" && "${wrap[@]}" "$tool" "$@") >"$work/$name.out" 2>"$work/$name.err" ||
        status=$?
    [ "$status" -eq 1 ] || fail "$name: exit $status, not 1"
    plain_err "$name" | grep -qF -- "Не вдалося записати файл «$file»: $reason" ||
        fail "$name: message: $(cat "$work/$name.err")"
    [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "$name: not one line: $(cat "$work/$name.err")"
    [ "$(left_in "$name")" = "$before" ] || fail "$name: left $(left_in "$name"), had $before"
}

mkdir "$work/under-a-file" && touch "$work/under-a-file/plain"
expect_unwritten under-a-file plain/s.csv "" "${sheet[@]}" --pdf s.pdf --gift s.txt --csv plain/s.csv
mkdir "$work/missing-folder"
expect_unwritten missing-folder missing/s.xml "No such file or directory" \
    "${sheet[@]}" --gift s.txt --moodle-xml missing/s.xml --csv s.csv
# A disk that fills part-way: a file size limit, with SIGXFSZ ignored so that write() fails
# with EFBIG instead. The GIFT fits and is written first; the larger XML does not.
mkdir "$work/disk-full"
big=(--topics "groups,from-decimal,to-decimal" --level hard --variants 40 --tasks 20 --seed 5)
(
    trap '' XFSZ
    wrap=(prlimit --fsize=150000)
    expect_unwritten disk-full s.xml "File too large" "${big[@]}" --gift s.txt --moodle-xml s.xml
    [ "$failures" -eq 0 ]
) || failures=$((failures + 1))
# The limit is what made it fail: the same run without it writes both.
run_in disk-unlimited "${big[@]}" --gift s.txt --moodle-xml s.xml
if ! { [ "$status" -eq 0 ] && [ "$(stat -c %s "$work/disk-unlimited/s.xml")" -gt 150000 ] &&
    [ "$(stat -c %s "$work/disk-unlimited/s.txt")" -lt 150000 ]; }; then
    fail "disk-full: the files do not straddle the limit"
fi

run_in help --help
if ! { [ "$status" -eq 0 ] && head -n1 "$work/help.out" | grep -qF "Використання:" &&
    grep -qF -- "--moodle-xml FILE" "$work/help.out" && [ ! -s "$work/help.err" ]; }; then
    fail "help: exit $status: $(cat "$work/help.out" "$work/help.err")"
fi

# A display that does not exist and a platform that would need it: the tool never asks.
title='7/8 клас: {ключ} ~ #1 = & <x>'
full=(--title "$title" --topics "to-decimal,groups,from-decimal" --level hard --variants 6
    --tasks 20 --seed 4294967295 --solutions)
run_in first "${full[@]}" "${outputs[@]}"
status_first=$status
DISPLAY=:31999 QT_QPA_PLATFORM=xcb run_in second "${full[@]}" "${outputs[@]}"
if [ "$status_first" -ne 0 ] || [ "$status" -ne 0 ]; then
    fail "success runs: exit $status_first and $status: $(cat "$work/first.err" "$work/second.err")"
fi
for run in first second; do
    [ "$(left_in "$run")" = "s.csv s.pdf s.txt s.xml " ] || fail "$run: left $(left_in "$run")"
    if [ -s "$work/$run.err" ] || [ -s "$work/$run.out" ]; then
        fail "$run: printed something"
    fi
done
for file in s.txt s.xml s.csv; do
    cmp -s "$work/first/$file" "$work/second/$file" || fail "$file differs between runs"
done
cmp -s <(pdftotext "$work/first/s.pdf" -) <(pdftotext "$work/second/s.pdf" -) ||
    fail "the PDFs' texts differ between runs"
python3 "$here/check_exports.py" "$work/first/s.pdf" "$work/first/s.txt" "$work/first/s.xml" \
    "$work/first/s.csv" "$title" 4294967295 6 20 || fail "check_exports.py"

run_in other-seed "${full[@]/4294967295/4294967294}" --gift s.txt
cmp -s "$work/first/s.txt" "$work/other-seed/s.txt" && fail "another seed gave the same GIFT"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "numbase-sheet: all checks passed"

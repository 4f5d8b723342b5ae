#!/usr/bin/env bash
# Builds the release preset, runs the conversion benchmarks with repetitions and prints, for each
# pair, the ratio of our median time to the standard library's. A report, not a test: it fails
# only when the build or the run does, never on a ratio.
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions="${1:-5}"

cmake --preset release
cmake --build --preset release --target conversion_bench

out="build/release/bench/conversion/conversion_bench.json"
build/release/bench/conversion/conversion_bench \
    --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$out" --benchmark_out_format=json

python3 - "$out" <<'EOF'
import json
import sys

with open(sys.argv[1]) as f:
    report = json.load(f)

medians = {
    b["run_name"]: b["cpu_time"]
    for b in report["benchmarks"]
    if b.get("aggregate_name") == "median"
}
units = {b["run_name"]: b["time_unit"] for b in report["benchmarks"]}

# Pair name -> the most ours/std may be, or None when it is reported only.
targets = {
    "parse_decimal": 1.5,
    "parse_hex": 1.5,
    "convert/2": None,
    "convert/3": 3.0,
    "convert/10": None,
    "convert/36": 3.0,
    "format_step": None,
}

print()
print(f"{'pair':<16}{'ours':>14}{'std':>14}{'ours/std':>10}  target")
missing = []
for pair, limit in targets.items():
    head, _, arg = pair.partition("/")
    ours = f"{head}/ours" + (f"/{arg}" if arg else "")
    std = f"{head}/std" + (f"/{arg}" if arg else "")
    if ours not in medians or std not in medians:
        missing.append(pair)
        continue
    ratio = medians[ours] / medians[std]
    if limit is None:
        verdict = "reported only"
    elif ratio <= limit:
        verdict = f"met (<= {limit:g}x)"
    else:
        verdict = f"MISSED (> {limit:g}x)"
    unit = units[ours]
    print(
        f"{pair:<16}{medians[ours]:>11.1f} {unit}{medians[std]:>11.1f} {unit}"
        f"{ratio:>9.2f}x  {verdict}"
    )
print("(medians of cpu_time; parse and format times are for the whole input set)")

# The self-checks beside the conversion of the same number, and each under 20 us.
checks = {
    "check_working": "31-row working",
    "check_answer": "32-digit answer",
    "check_expansion": "31-digit table to decimal",
    "check_grouping": "31 binary digits in triads",
}
most_ns = 20000
scale = {"ns": 1, "us": 1000, "ms": 1000000, "s": 1000000000}
print()
print(f"{'check':<16}{'check':>14}{'convert':>14}{'ratio':>10}  target")
for pair, what in checks.items():
    check, convert = f"{pair}/check", f"{pair}/convert"
    if check not in medians or convert not in medians:
        missing.append(pair)
        continue
    ns = medians[check] * scale[units[check]]
    convert_ns = medians[convert] * scale[units[convert]]
    verdict = f"met (< {most_ns // 1000} us)" if ns < most_ns else f"MISSED (>= {most_ns // 1000} us)"
    print(f"{pair:<16}{ns:>11.1f} ns{convert_ns:>11.1f} ns{ns / convert_ns:>9.2f}x  {verdict}")
print("(check: each check to Correct; convert: ConvertBySuccessiveDivision of the same number,")
print(" for check_expansion and check_grouping WorkOut of 2147483647 in base 2)")
if missing:
    sys.exit(f"benchmarks missing from the report: {', '.join(missing)}")
EOF

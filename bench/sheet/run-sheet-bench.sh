#!/usr/bin/env bash
# Builds the release preset, makes the largest sheet (40 variants x 20 tasks, solutions, PDF and
# the three exports) with repetitions interleaved with the plain-text floor, times the window's
# preview after a changed field, and prints the medians and their ratios. A report, not a test: it fails only when the build or the run does.
set -euo pipefail
cd "$(dirname "$0")/../.."

repetitions="${1:-10}"

cmake --preset release >/dev/null
cmake --build --preset release --target sheet_bench

out="build/release/bench/sheet/sheet_bench.json"
build/release/bench/sheet/sheet_bench \
    --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$out" --benchmark_out_format=json

python3 - "$out" <<'PY'
import json
import sys

with open(sys.argv[1]) as f:
    report = json.load(f)
medians = {
    b["run_name"].removesuffix("/real_time"): b
    for b in report["benchmarks"]
    if b.get("aggregate_name") == "median"
}
ours = medians["sheet/full"]["real_time"]
floor = medians["sheet/plain_pages"]["real_time"]
pages = int(medians["sheet/plain_pages"]["pages"])
ratio = ours / floor
print()
print(f"sheet, 40 x 20 with solutions, PDF and three exports: {ours:.0f} ms  (target < 2000 ms: "
      f"{'met' if ours < 2000 else 'MISSED'})")
print(f"{pages} pages of plain text with QPdfWriter:            {floor:.0f} ms")
print(f"ratio: {ratio:.2f}x  (target within 3x: {'met' if ratio <= 3 else 'MISSED'})")
window = medians["preview/window"]["real_time"]
bare = medians["preview/plain_text"]["real_time"]
print(f"preview of a changed field (20 tasks, «Складний»): {window / 1000:.2f} ms  "
      f"(target < 16 ms: {'met' if window < 16000 else 'MISSED'})")
print(f"the same text set on a bare QPlainTextEdit:        {bare / 1000:.2f} ms  "
      f"(ratio {window / bare:.2f}x)")
print("(medians of wall time, repetitions interleaved)")
PY

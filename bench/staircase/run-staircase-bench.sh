#!/usr/bin/env bash
# Builds the release preset, repaints the 31-division staircase at scale 2 with repetitions, each
# side's runs interleaved at random with the other's so that a drift of the machine hits both, and
# prints the median time per repaint and its ratio to plain drawText of as many texts, then the
# time of «Копіювати малюнок» at the most zoom against a bare image of as many pixels. A report,
# not a test: it fails only when the build or the run does, never on a figure.
set -euo pipefail
cd "$(dirname "$0")/../.."

repetitions="${1:-10}"

cmake --preset release >/dev/null
cmake --build --preset release --target staircase_bench

out="build/release/bench/staircase/staircase_bench.json"
QT_QPA_PLATFORM=offscreen build/release/bench/staircase/staircase_bench \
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
    b["run_name"].removesuffix("/real_time"): b["real_time"]
    for b in report["benchmarks"]
    if b.get("aggregate_name") == "median"
}
ours = medians["repaint/staircase"]
floor = medians["repaint/plain_text"]
ratio = ours / floor
print()
print(f"staircase repaint (31 divisions, scale 2): {ours:.2f} ms  (target < 16 ms: "
      f"{'met' if ours < 16 else 'MISSED'})")
print(f"plain drawText of the same texts:          {floor:.2f} ms")
print(f"ratio: {ratio:.2f}x  (target within 1.5x: {'met' if ratio <= 1.5 else 'MISSED'})")
print("(medians of wall time per repaint)")
copy = medians["copy/staircase"]
bare = medians["copy/bare_image"]
print()
print(f"copy of the picture at the most zoom:      {copy:.2f} ms  (target < 100 ms: "
      f"{'met' if copy < 100 else 'MISSED'})")
print(f"a bare image of as many pixels copied:     {bare:.2f} ms  (ratio {copy / bare:.2f}x)")
PY

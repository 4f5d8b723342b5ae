#!/usr/bin/env bash
# Builds the release preset and reports, under a private Xvfb server, a keystroke in the
# explanation's task row to its repaint for 31 binary digits to base 10 and to base 16, against a
# bare table and text view with the same texts (task_row_bench, in turns in one process).
# A report, not a test: it fails only when a build or a run does, never on a ratio.
#   bench/explanation/run-task-row-bench.sh [runs, default 31]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-31}"
bash scripts/install-deps.sh --test
cmake --preset release >/dev/null
cmake --build --preset release --target task_row_bench
bash tests/support/with-xvfb.sh build/release/bench/explanation/task_row_bench "$runs" \
    2> >(grep -v 'does not support' >&2)

#!/usr/bin/env bash
# Builds the release preset and measures resident memory and heap as F1 and Esc open and close
# the explanation again and again, against a bare window shown and hidden as often, under a
# private Xvfb server. A report, not a test: it fails only when the build or the run does.
#   bench/explanation/run-explanation-memory.sh [cycles, default 5000]
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target explanation_memory
exec bash tests/support/with-xvfb.sh build/release/bench/explanation/explanation_memory "${1:-5000}"

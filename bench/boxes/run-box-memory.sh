#!/usr/bin/env bash
# Builds the release preset and measures the program's resident memory as warning boxes pile
# up: 999-letter pastes into the number field, every box answered with Enter through a private
# Xvfb server. A report, not a test: it fails only when the build or the run does.
#   bench/boxes/run-box-memory.sh [boxes, default 40000] [pixmap cache limit in KiB]
# About 8 ms a box; run it in the background for the full 40,000.
set -euo pipefail
cd "$(dirname "$0")/../.."

boxes="${1:-40000}"
bash scripts/install-deps.sh --test
cmake --preset release >/dev/null
cmake --build --preset release --target box_memory
args=("$boxes" 999 --by-keyboard)
[ -z "${2:-}" ] || args+=("$2")
exec bash tests/support/with-xvfb.sh build/release/bench/boxes/box_memory "${args[@]}"

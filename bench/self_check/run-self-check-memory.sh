#!/usr/bin/env bash
# Builds the release preset and measures the self-check's resident memory after 1,000 and 5,000
# clicks of «Перевірити» on a wrong answer, against as many on a wrong cell, under a private
# Xvfb server. A report, not a test: it fails only when the build or the run does.
#   bench/self_check/run-self-check-memory.sh [clicks, default 5000]
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target self_check_memory
exec bash tests/support/with-xvfb.sh build/release/bench/self_check/self_check_memory "${1:-5000}"

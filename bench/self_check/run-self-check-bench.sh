#!/usr/bin/env bash
# Builds the release preset and times «Перевірити» to the verdict painted under a private Xvfb
# server, against a bare window. A report, not a test: it fails only when the build or the run
# does, never on a figure.
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/install-deps.sh --test
cmake --preset release >/dev/null
cmake --build --preset release --target self_check_bench
exec bash tests/support/with-xvfb.sh build/release/bench/self_check/self_check_bench

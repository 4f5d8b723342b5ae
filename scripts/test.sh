#!/usr/bin/env bash
# Builds every target and runs the whole test suite (unit and GUI tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
cmake --preset default
cmake --build --preset default
ctest --preset default

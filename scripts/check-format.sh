#!/usr/bin/env bash
# Fails when any C++ source differs from its clang-format layout.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

#!/usr/bin/env bash
# Runs shellcheck over every shell script in the tree, CI's entry point included; sourced files
# are followed, so a script is checked together with what it sources.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t scripts < <(git ls-files '*.sh' .ci/run)
echo "shellcheck: ${#scripts[@]} scripts"
shellcheck --external-sources --source-path=SCRIPTDIR "${scripts[@]}"

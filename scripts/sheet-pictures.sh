#!/usr/bin/env bash
# Remakes docs/sheet-variant.png and docs/sheet-key.png: the first page of a sheet and the page
# of its key, written by numbase-sheet and rendered with pdftoppm.
set -euo pipefail
cd "$(dirname "$(realpath "$0")")/.."
bash scripts/install-deps.sh
cmake --preset default -B build/shots >/dev/null
cmake --build build/shots --target numbase-sheet
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/shots/sheet_tool/numbase-sheet --topics from-decimal,to-decimal,groups --level medium \
    --variants 4 --tasks 6 --seed 2026 --pdf "$work/sheet.pdf"
# Variant 1 fits on page 1 and each variant takes one page, so the key is page 5.
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/sheet.pdf" docs/sheet-variant
pdftoppm -png -r 60 -f 5 -l 5 -singlefile "$work/sheet.pdf" docs/sheet-key
echo "wrote docs/sheet-variant.png and docs/sheet-key.png"

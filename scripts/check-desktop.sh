#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo; fails on any error or warning
# (and on any desktop-file-validate hint).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test

status=0

echo "== desktop-file-validate desktop/numbase.desktop"
# It exits 0 on warnings and hints, and a missing main category shows only as a hint,
# so the entry must give no output at all.
if ! out=$(desktop-file-validate desktop/numbase.desktop 2>&1); then
    status=1
fi
if [ -n "$out" ]; then
    echo "$out"
    status=1
fi

echo "== appstreamcli validate --no-net desktop/numbase.metainfo.xml"
# Errors and warnings give a non-zero exit; infos and pedantic notes do not.
appstreamcli validate --no-net desktop/numbase.metainfo.xml || status=1

if [ "$status" -ne 0 ]; then
    echo "check-desktop.sh: validation failed" >&2
fi
exit "$status"

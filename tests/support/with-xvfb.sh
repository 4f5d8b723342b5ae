#!/usr/bin/env bash
# Runs a command against a private Xvfb server on a free display, then stops the server.
#   XVFB_SCREEN  the screen as WxHxDepth, default 1280x1024x24
#   XVFB_ARGS    further Xvfb flags, split on spaces (e.g. -wr for a white root window)
# The command also gets its own XDG_RUNTIME_DIR, as in a desktop session; Qt warns without one.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
runtime=$(mktemp -d)
read -r -a extra <<<"${XVFB_ARGS:-}"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" "${extra[@]}" -nolisten tcp \
    3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$fifo" "$runtime"' EXIT
read -r -t 20 display <"$fifo" || { echo "with-xvfb.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime"
"$@"

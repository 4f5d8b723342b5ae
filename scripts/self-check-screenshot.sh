#!/usr/bin/env bash
# Remakes docs/self-check.png: the self-check window for 255 in base 8 with a wrong quotient in
# row 2 marked, typed as a learner would, under a private Xvfb server.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."

# First pass: build, then run this script again under a 1024x768 server with a white root.
if [ "${1:-}" != --on-display ]; then
    bash scripts/install-deps.sh
    cmake --preset default -B build/shots >/dev/null
    cmake --build build/shots --target numbase
    XVFB_SCREEN=1024x768x24 XVFB_ARGS=-wr exec bash tests/support/with-xvfb.sh \
        bash "$self" --on-display
fi
. tests/support/process.sh

title="Переведення чисел з 10-ої системи числення в довільну"
self_check="Перевір себе: 255 → система 8"
out=docs/self-check.png
mkdir -p docs

program=
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true' EXIT

build/shots/window/numbase &
program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
[ -n "$window" ] || { echo "the window did not show" >&2; exit 1; }

# No window manager runs here: the keyboard focus goes to each window explicitly.
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool type --delay 50 255
xdotool key Tab
xdotool type --delay 50 8
xdotool key F2
check=$(timeout 20 xdotool search --sync --onlyvisible --name "$self_check" | head -n 1)
[ -n "$check" ] || { echo "the self-check did not show" >&2; exit 1; }
xdotool windowfocus --sync "$check"
sleep 0.3
# The table has the focus; row 2 gets the quotient 4 instead of 3.
for cell in 255 31 7 7 31 4 7 7 3 0 3 3; do
    xdotool type --delay 50 "$cell"
    xdotool key Tab
done
xdotool key Tab
xdotool type --delay 50 377
xdotool key ctrl+Return
xdotool mousemove --sync 1000 750
sleep 0.5
import -window "$check" "$out"

# Esc closes the self-check, which stands over the main window's buttons.
xdotool key Escape
xdotool windowfocus --sync "$window"
# "Вихід" spans x 184..265, y 144..177; it closes the window and ends the program.
xdotool mousemove --sync --window "$window" 224 160 click 1
if ! ends_within "$program" 5; then
    echo "the program did not end on Exit" >&2
    exit 1
fi
wait "$program"
program=
echo "wrote $out"

#!/usr/bin/env bash
# Remakes docs/screenshot.png: the window after converting 255 to base 8, typed and clicked as a
# person would, under a private Xvfb server.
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
out=docs/screenshot.png
mkdir -p docs

program=
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true' EXIT

build/shots/window/numbase &
program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
[ -n "$window" ] || { echo "the window did not show" >&2; exit 1; }

# No window manager runs here: the keyboard focus goes to the window explicitly.
xdotool mousemove --sync --window "$window" 5 5
xdotool windowfocus --sync "$window"
sleep 0.3
# The number field has the focus at start; Tab moves to the base field.
xdotool type --delay 50 255
xdotool key Tab
xdotool type --delay 50 8
# Client-area coordinates: "Результат" spans x 17..98, y 144..177.
xdotool mousemove --sync --window "$window" 57 160 click 1
# The pointer would leave a hover highlight on the button in the picture.
xdotool mousemove --sync --window "$window" 450 5
sleep 0.5
import -window "$window" "$out"

# "Вихід" spans x 184..265, y 144..177; it closes the window and ends the program.
xdotool mousemove --sync --window "$window" 224 160 click 1
if ! ends_within "$program" 5; then
    echo "the program did not end on Exit" >&2
    exit 1
fi
wait "$program"
program=
echo "wrote $out"

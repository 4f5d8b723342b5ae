#!/usr/bin/env bash
# Remakes docs/explanation.png: the explanation of -100 in base -3 (three remainders brought into
# range), typed, clicked and opened with F1 as a person would, under a private Xvfb server.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."

# First pass: build, then run this script again under a 2560x1440 server with a white root (wide enough for both windows side by side).
if [ "${1:-}" != --on-display ]; then
    bash scripts/install-deps.sh
    cmake --preset default -B build/shots >/dev/null
    cmake --build build/shots --target numbase
    XVFB_SCREEN=2560x1440x24 XVFB_ARGS=-wr exec bash tests/support/with-xvfb.sh \
        bash "$self" --on-display
fi
. tests/support/process.sh

title="Переведення чисел з 10-ої системи числення в довільну"
out=docs/explanation.png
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
# A minus typed into an empty field is refused: the sign goes in front of the digits.
xdotool type --delay 50 100
xdotool key Home minus Tab
xdotool type --delay 50 3
xdotool key Home minus
# Client-area coordinates: "Результат" spans x 17..98, y 144..177.
xdotool mousemove --sync --window "$window" 57 160 click 1
sleep 0.3
xdotool key F1
explanation=$(timeout 20 xdotool search --sync --onlyvisible --name "^Пояснення: -100" | head -n 1)
[ -n "$explanation" ] || { echo "the explanation did not show" >&2; exit 1; }
# Keep the pointer off the window, so that nothing shows a hover highlight.
xdotool mousemove 2550 1430
sleep 0.5
import -window "$explanation" "$out"

# Exit: "Вихід" spans x 184..265, y 144..177 of the main window; it ends the program.
xdotool windowfocus --sync "$window"
xdotool mousemove --sync --window "$window" 224 160 click 1
if ! ends_within "$program" 5; then
    echo "the program did not end on Exit" >&2
    exit 1
fi
wait "$program"
program=
echo "wrote $out"

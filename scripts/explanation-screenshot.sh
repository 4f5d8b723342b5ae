#!/usr/bin/env bash
# Remakes docs/explanation.png: the explanation of -100 in base -3 (three remainders brought into
# range), typed, clicked and opened with F1 as a person would, under a private Xvfb server.
set -euo pipefail
# shellcheck source=scripts/screenshot-lib.sh
. "$(dirname "$(realpath "$0")")/screenshot-lib.sh"
# Wide enough for both windows side by side.
on_private_display 2560x1440 "$@"

out=docs/explanation.png

start_program
window=$(shown window --name "$main_title")
xdotool mousemove --sync --window "$window" 5 5
focus "$window"
type_number_and_base -100 -3
click_result "$window"
sleep 0.3
xdotool key F1
explanation=$(shown explanation --name "^Пояснення: -100")
# Keep the pointer off the window, so that nothing shows a hover highlight.
xdotool mousemove 2550 1430
snap "$explanation" "$out"

click_exit "$window"
expect_end
echo "wrote $out"

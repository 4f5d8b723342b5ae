#!/usr/bin/env bash
# Remakes docs/screenshot.png: the window after converting 255 to base 8, typed and clicked as a
# person would, under a private Xvfb server.
set -euo pipefail
# shellcheck source=scripts/screenshot-lib.sh
. "$(dirname "$(realpath "$0")")/screenshot-lib.sh"
on_private_display 1024x768 "$@"

out=docs/screenshot.png

start_program
window=$(shown window --name "$main_title")
xdotool mousemove --sync --window "$window" 5 5
focus "$window"
# The number field has the focus at start.
type_number_and_base 255 8
click_result "$window"
# The pointer would leave a hover highlight on the button in the picture.
xdotool mousemove --sync --window "$window" 450 5
snap "$window" "$out"

click_exit "$window"
expect_end
echo "wrote $out"

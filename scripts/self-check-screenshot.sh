#!/usr/bin/env bash
# Remakes docs/self-check.png: the self-check window for 255 in base 8 with a wrong quotient in
# row 2 marked, typed as a learner would, under a private Xvfb server.
set -euo pipefail
# shellcheck source=scripts/screenshot-lib.sh
. "$(dirname "$(realpath "$0")")/screenshot-lib.sh"
on_private_display 1024x768 "$@"

out=docs/self-check.png

start_program
window=$(shown window --name "$main_title")
focus "$window"
type_number_and_base 255 8
xdotool key F2
check=$(shown self-check --name "Перевір себе: 255 → система 8")
focus "$check"
# The table has the focus; row 2 gets the quotient 4 instead of 3.
for cell in 255 31 7 7 31 4 7 7 3 0 3 3; do
    xdotool type --delay 50 "$cell"
    xdotool key Tab
done
xdotool key Tab
xdotool type --delay 50 377
xdotool key ctrl+Return
xdotool mousemove --sync 1000 750
snap "$check" "$out"

# Esc closes the self-check, which stands over the main window's buttons.
xdotool key Escape
click_exit "$window"
expect_end
echo "wrote $out"

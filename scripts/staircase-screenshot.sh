#!/usr/bin/env bash
# Remakes docs/staircase-255-8.png, docs/staircase-minus100-minus3.png and
# docs/staircase-255-8-short.png: the explanation's «Ділення кутом» tab for 255 in base 8, for
# -100 in base -3 (three remainders brought into range), and for 255 in base 8 again with
# «Закінчити, коли частка менша за основу» ticked, typed, clicked and opened with F1 as a person
# would, under a private Xvfb server.
set -euo pipefail
# shellcheck source=scripts/screenshot-lib.sh
. "$(dirname "$(realpath "$0")")/screenshot-lib.sh"
on_private_display 2560x1440 "$@"

# shoot_staircase NUMBER BASE HEIGHT OUT [short]: converts, opens the explanation, turns to the
# drawing's tab, makes the window HEIGHT tall so that the whole drawing shows, with "short" ticks
# the box under the drawing, shoots it.
shoot_staircase() {
    local number=$1 base=$2 height=$3 out=$4 ending=${5:-} window explanation width
    start_program
    window=$(shown window --name "$main_title")
    xdotool mousemove --sync --window "$window" 5 5
    focus "$window"
    type_number_and_base "$number" "$base"
    click_result "$window"
    sleep 0.3
    xdotool key F1
    explanation=$(shown explanation --name "^Пояснення: $number")
    focus "$explanation"
    # From «Число» of the task row three Tabs reach the table, Ctrl+Tab turns to the drawing and
    # one Tab more reaches the box under it.
    xdotool key Tab Tab Tab ctrl+Tab
    [ "$ending" != short ] || xdotool key Tab space
    # The window opens as tall as its lines need; the drawing's scroll area takes the rest.
    width=$(xdotool getwindowgeometry --shell "$explanation" | sed -n 's/^WIDTH=//p')
    xdotool windowsize --sync "$explanation" "$width" "$height"
    sleep 0.3
    # Back to «Число» (its middle is x 280, y 21 of the client area), so that neither the
    # drawing nor the box shows the focus.
    xdotool mousemove --sync --window "$explanation" 280 21 click 1
    # Keep the pointer off the window, so that nothing shows a hover highlight.
    xdotool mousemove 2550 1430
    snap "$explanation" "$out"

    click_exit "$window"
    expect_end
    echo "wrote $out"
}

shoot_staircase 255 8 440 docs/staircase-255-8.png
shoot_staircase -100 -3 520 docs/staircase-minus100-minus3.png
shoot_staircase 255 8 440 docs/staircase-255-8-short.png short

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

# shoot_staircase NUMBER BASE OUT [short]: converts, opens the explanation, turns to the
# drawing's tab, with "short" ticks the box under the drawing, shoots it.
shoot_staircase() {
    local number=$1 base=$2 out=$3 ending=${4:-} window explanation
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
    # Client-area coordinates: the tab «Ділення кутом» spans x 83..185, y 13..35.
    xdotool mousemove --sync --window "$explanation" 134 24 click 1
    if [ "$ending" = short ]; then
        # The box under the drawing of 255 in base 8 spans x 12..256, y 220..235.
        xdotool mousemove --sync --window "$explanation" 19 227 click 1
    fi
    # Keep the pointer off the window, so that nothing shows a hover highlight.
    xdotool mousemove 2550 1430
    snap "$explanation" "$out"

    click_exit "$window"
    expect_end
    echo "wrote $out"
}

shoot_staircase 255 8 docs/staircase-255-8.png
shoot_staircase -100 -3 docs/staircase-minus100-minus3.png
shoot_staircase 255 8 docs/staircase-255-8-short.png short

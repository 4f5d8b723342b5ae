#!/usr/bin/env bash
# Remakes docs/task-377-8-10.png, docs/places-377-8-10.png and docs/groups-377-8-16.png: a task
# typed into the explanation's own row (377 from base 8 to base 10, its table and its «Розряди»
# tab; 377 from base 8 to base 16, its «Групи» tab), under a private Xvfb server.
set -euo pipefail
# shellcheck source=scripts/screenshot-lib.sh
. "$(dirname "$(realpath "$0")")/screenshot-lib.sh"
on_private_display 2560x1440 "$@"

# shoot_task NUMBER FROM TO TABS OUT: opens the explanation with F1, types the task into its row
# (the window opens in «Число»), turns TABS tabs on from the table, shoots it.
shoot_task() {
    local number=$1 from=$2 to=$3 tabs=$4 out=$5 window explanation
    start_program
    window=$(shown window --name "$main_title")
    xdotool mousemove --sync --window "$window" 5 5
    focus "$window"
    xdotool key F1
    explanation=$(shown explanation --name "^Пояснення")
    focus "$explanation"
    xdotool type --delay 30 "$number"
    xdotool key Tab
    xdotool type --delay 30 "$from"
    xdotool key Tab
    xdotool type --delay 30 "$to"
    sleep 0.3
    xdotool key Tab
    for ((i = 0; i < tabs; i++)); do
        xdotool key ctrl+Tab
    done
    sleep 0.3
    xdotool mousemove 2550 1430
    snap "$explanation" "$out"
    click_exit "$window"
    expect_end
    echo "wrote $out"
}

shoot_task 377 8 10 0 docs/task-377-8-10.png
shoot_task 377 8 10 1 docs/places-377-8-10.png
shoot_task 377 8 16 2 docs/groups-377-8-16.png

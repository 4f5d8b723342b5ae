#!/usr/bin/env bash
# Remakes docs/self-check-to-decimal.png: a task «У десяткову» drawn at random with its places
# counted from one in row 2, and docs/self-check.png: the self-check window for 255 in base 8
# with a wrong quotient in row 2 marked, both typed as a learner would, under a private Xvfb
# server.
set -euo pipefail
# shellcheck source=scripts/screenshot-lib.sh
. "$(dirname "$(realpath "$0")")/screenshot-lib.sh"
on_private_display 1024x768 "$@"

out=docs/self-check.png
back=docs/self-check-to-decimal.png

start_program
window=$(shown window --name "$main_title")
focus "$window"
type_number_and_base 255 8
xdotool key F2
check=$(shown self-check --name "Перевір себе: 255 → система 8")
focus "$check"

# Tab leaves the empty table for the answer, then goes round to «Тема», the first control.
xdotool key Tab Tab Tab Tab Tab Tab Down Tab Tab
# New tasks until one of three digits or more; each puts the focus in its table, Shift+Tab
# brings it back to «Нове завдання».
task='^Перевір себе: ([0-9]{3,}) \(система ([2-9])\) → система 10$'
title=
for _ in $(seq 50); do
    xdotool key Return
    sleep 0.2
    title=$(xdotool getwindowname "$check")
    [[ $title =~ $task ]] && break
    xdotool key shift+Tab
done
[[ $title =~ $task ]] || { echo "no task of three digits came up: $title" >&2; exit 1; }
digits=${BASH_REMATCH[1]}
base=${BASH_REMATCH[2]}
count=${#digits}
value=0
for ((i = 0; i < count; ++i)); do
    place=$((count - 1 - i))
    power=$((base ** place))
    digit=${digits:i:1}
    product=$((digit * power))
    value=$((value + product))
    # Row 2's place counted from one.
    written=$place
    [ "$i" -ne 1 ] || written=$((place + 1))
    for cell in "$written" "$power" "$product"; do
        xdotool type --delay 50 "$cell"
        xdotool key Tab
    done
done
xdotool type --delay 50 "$value"
xdotool key ctrl+Return
xdotool mousemove --sync 1000 750
snap "$check" "$back"

# F2 would bring back the task just written: a second run takes the fields' task from decimal.
xdotool key Escape
click_exit "$window"
expect_end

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
echo "wrote $back and $out"

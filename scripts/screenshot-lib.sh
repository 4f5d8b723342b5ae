#!/usr/bin/env bash
# Sourced by the screenshot scripts, which drive the program under a private Xvfb server:
#   set -euo pipefail
#   # shellcheck source=scripts/screenshot-lib.sh
#   . "$(dirname "$(realpath "$0")")/screenshot-lib.sh"
#   on_private_display 1024x768 "$@"
# Sourcing moves to the root of the tree; on_private_display builds the program, then runs the
# script again under a server of that size and returns only there.

self=$(realpath "$0")
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit
# shellcheck source=tests/support/process.sh
. tests/support/process.sh

# shellcheck disable=SC2034  # read by the scripts that source this
main_title="Переведення чисел з 10-ої системи числення в довільну"
program=

# on_private_display WxH ARGS...: first pass builds and re-runs the script under a WxH server with
# a white root; the second pass (--on-display) returns, with the program killed on any exit.
on_private_display() {
    local screen=$1
    if [ "${2:-}" != --on-display ]; then
        bash scripts/install-deps.sh --test
        cmake --preset default -B build/shots >/dev/null
        cmake --build build/shots --target numbase
        XVFB_SCREEN="${screen}x24" XVFB_ARGS=-wr exec bash tests/support/with-xvfb.sh \
            bash "$self" --on-display
    fi
    trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true' EXIT
}

# Starts the program in the background; the caller's environment prefixes reach it.
start_program() {
    build/shots/window/numbase &
    program=$!
}

# shown WHAT XDOTOOL-SEARCH-ARGS...: prints the first visible window that matches, or fails with
# "the WHAT did not show" after 20 s.
shown() {
    local what=$1 found
    shift
    found=$(timeout 20 xdotool search --sync --onlyvisible "$@" | head -n 1) || true
    [ -n "$found" ] || { echo "the $what did not show" >&2; exit 1; }
    echo "$found"
}

# No window manager runs here: the keyboard focus goes to each window explicitly.
focus() {
    xdotool windowfocus --sync "$1"
    sleep 0.3
}

# Types into the focused number field, then Tab to the base field. A minus typed into an empty
# field is refused: the sign goes in front of the digits.
type_number_and_base() {
    local number=$1 base=$2
    xdotool type --delay 50 "${number#-}"
    [ "${number:0:1}" != - ] || xdotool key Home minus
    xdotool key Tab
    xdotool type --delay 50 "${base#-}"
    [ "${base:0:1}" != - ] || xdotool key Home minus
}

# Client-area coordinates of the main window: "Результат" spans x 17..98, y 144..177.
click_result() {
    xdotool mousemove --sync --window "$1" 57 160 click 1
}

# snap WINDOW FILE: lets the last input settle, then saves the window's picture.
snap() {
    sleep 0.5
    mkdir -p "$(dirname "$2")"
    import -window "$1" "$2"
}

# "Вихід" spans x 184..265, y 144..177 of the main window; it closes it and ends the program.
click_exit() {
    xdotool windowfocus --sync "$1"
    xdotool mousemove --sync --window "$1" 224 160 click 1
}

# expect_end [SUFFIX]: fails with "the program did not end on Exit" and SUFFIX unless the
# program ends within 5 s, then takes its status.
# shellcheck disable=SC2120  # SUFFIX is optional
expect_end() {
    if ! ends_within "$program" 5; then
        echo "the program did not end on Exit${1:-}" >&2
        exit 1
    fi
    wait "$program"
    program=
}

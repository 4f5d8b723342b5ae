#!/usr/bin/env bash
# Runs the program in the setting a screen reader finds on a desktop: an X server, a D-Bus
# session and the accessibility bus. Then reads and drives it over AT-SPI, presses Exit, and
# expects the program to end by itself.
# Usage: run-atspi-test.sh path/to/numbase
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# First pass: a private session bus, inside it a private Xvfb, and inside both this script again.
if [ "${1:-}" != --in-session ]; then
    # A desktop session has a UTF-8 locale. In the C locale Qt writes the window's legacy title
    # (WM_NAME) as Latin-1, and xdotool would wait for ever for a window of that Cyrillic name.
    [ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
    exec dbus-run-session -- "$here/../support/with-xvfb.sh" "$0" --in-session "$(realpath "$1")"
fi
program=$2
. "$here/../support/process.sh"

name_has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

launcher=
app=
cleanup() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    [ -z "$launcher" ] || kill "$launcher" 2>/dev/null || true
}
trap cleanup EXIT

# Started by hand rather than by D-Bus activation so that it runs with this DISPLAY.
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 &
launcher=$!
for _ in $(seq 100); do
    name_has_owner org.a11y.Bus && break
    sleep 0.1
done
name_has_owner org.a11y.Bus || { echo "the accessibility bus did not start" >&2; exit 1; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$program" &
app=$!

status=0
/usr/bin/python3 "$here/read_with_atspi.py" --pid "$app" || status=$?
if [ "$status" -ne 0 ]; then
    exit "$status"
fi

# The reader pressed Exit: the program must end on its own, and cleanly.
if ! ends_within "$app" 10; then
    echo "the program still runs 10 s after Exit was pressed" >&2
    exit 1
fi
wait "$app" || { status=$?; echo "the program ended with status $status" >&2; exit "$status"; }
app=
echo "the program ended after Exit"

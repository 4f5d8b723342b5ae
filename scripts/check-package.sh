#!/usr/bin/env bash
# Builds the release .deb, installs it for real, starts the installed program under Xvfb,
# waits for its window, closes it the way a window manager would, and expects a clean exit.
# Then removes the package and whatever its installation brought in, leaving the machine as it
# was; it refuses to start where numbase is installed already, which it could not restore.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
. tests/support/process.sh

readonly title='Переведення чисел з 10-ої системи числення в довільну'
readonly timeout_s=30

# The second pass, under the private Xvfb server that the first starts once the package is in:
# the installed program shows its window and ends cleanly on a window manager's close request.
close_installed_window() {
    # UTF-8 so xdotool's regular expression compares the Cyrillic title by characters.
    export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
    echo "display: $DISPLAY"

    logs=$(mktemp -d)
    app_pid=
    trap '[ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true; rm -rf "$logs"' EXIT

    /usr/bin/numbase >"$logs/app.log" 2>&1 &
    app_pid=$!

    if ! window=$(timeout "$timeout_s" xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1) ||
       [ -z "$window" ]; then
        echo "check-package.sh: no mapped window titled \"$title\" within ${timeout_s}s" >&2
        cat "$logs/app.log" >&2
        xwininfo -root -tree >&2 || true
        exit 1
    fi
    echo "window: $window \"$(xdotool getwindowname "$window")\""
    xwininfo -id "$window" | grep -E 'Map State|Width|Height'

    # ICCCM WM_DELETE_WINDOW, as the close button of a window manager sends it.
    python3 - "$window" <<'PY'
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


x11.XSendEvent.restype = ctypes.c_int
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.POINTER(XEvent)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open display")
window = int(sys.argv[1])
event = XEvent()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.xclient.data[1] = 0  # CurrentTime
if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
    sys.exit("XSendEvent failed")
x11.XFlush(display)
x11.XCloseDisplay(display)
PY

    if ! ends_within "$app_pid" "$timeout_s"; then
        echo "check-package.sh: numbase still running ${timeout_s}s after its window was closed" >&2
        exit 1
    fi
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    if [ "$status" -ne 0 ]; then
        echo "check-package.sh: numbase exited with status $status" >&2
        cat "$logs/app.log" >&2
        exit 1
    fi
    echo "numbase closed, exit status 0"
}

if [ "${1:-}" = --on-display ]; then
    close_installed_window
    exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get() { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
# Names of the installed packages (not those removed with their configuration kept).
installed_packages() {
    dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort -u
}
if installed numbase; then
    echo "check-package.sh: numbase is installed already; remove it first (apt-get purge numbase)" >&2
    exit 1
fi

# The build tools and what this check needs on top (file and dpkg-shlibdeps for cpack, the X
# test tools, python3 for the close request) are all in the project's list.
bash scripts/install-deps.sh --test

echo "== build"
cmake --preset release
cmake --build --preset release

echo "== cpack"
rm -rf build/release/package
cpack --config build/release/CPackConfig.cmake -B build/release/package
debs=(build/release/package/numbase_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "check-package.sh: expected one numbase_*.deb in build/release/package" >&2
    exit 1
fi
deb=${debs[0]}
echo "package: $deb"
echo "size: $(stat -c %s "$deb") bytes ($(du -h "$deb" | cut -f1))"
# Read whole first: grep -q stops at the match, and under pipefail the writer's SIGPIPE would
# count as a failure.
info=$(dpkg-deb -I "$deb")
grep -E '^ Depends:' <<<"$info" || { echo "check-package.sh: no Depends line" >&2; exit 1; }
for font in fonts-liberation2 fonts-dejavu-core qt6-translations-l10n; do
    grep -q -E "^ Depends:.*\\b$font\\b" <<<"$info" ||
        { echo "check-package.sh: Depends lacks $font" >&2; exit 1; }
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
echo "$contents"
for f in ./usr/bin/numbase \
         ./usr/bin/numbase-sheet \
         ./usr/share/applications/numbase.desktop \
         ./usr/share/icons/hicolor/16x16/apps/numbase.png \
         ./usr/share/icons/hicolor/scalable/apps/numbase.svg; do
    grep -qxF "$f" <<<"$contents" || { echo "check-package.sh: $f missing from the package" >&2; exit 1; }
done
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" ||
    { echo "check-package.sh: no metainfo in the package" >&2; exit 1; }
# Build-time leftovers (headers, static libraries) would mean a stray install rule.
if grep -E '^\./usr/include/|\.a$' <<<"$contents"; then
    echo "check-package.sh: development files in the package" >&2
    exit 1
fi

echo "== install"
# apt fetches local files as user _apt, so hand it a copy it can read.
work=$(mktemp -d)
installed_packages >"$work/before"
# Runs however the check ends: the package and anything its installation brought in go again.
remove_what_was_installed() {
    installed_packages >"$work/after"
    mapfile -t added < <(comm -13 "$work/before" "$work/after")
    if [ ${#added[@]} -gt 0 ]; then
        echo "== remove ${added[*]}"
        apt_get purge -y -q "${added[@]}"
    fi
    rm -rf "$work"
}
trap remove_what_was_installed EXIT
chmod 755 "$work"
cp "$deb" "$work/"
chmod 644 "$work/$(basename "$deb")"
apt_get update -q
apt_get install -y -q "$work/$(basename "$deb")"
dpkg-query -W -f='installed: ${Package} ${Version}\n' numbase
[ -x /usr/bin/numbase ] || { echo "check-package.sh: /usr/bin/numbase not installed" >&2; exit 1; }
# The sheet tool needs no display: a PDF from the installed one with DISPLAY unset.
if ! env -u DISPLAY /usr/bin/numbase-sheet --topics groups --level easy --variants 1 --tasks 2 \
        --seed 1 --pdf "$work/sheet.pdf" ||
    ! pdftotext "$work/sheet.pdf" - | grep -qF 'Варіант 1'; then
    echo "check-package.sh: the installed numbase-sheet wrote no sheet" >&2
    exit 1
fi

echo "== start under Xvfb"
bash tests/support/with-xvfb.sh bash "$self" --on-display
trap - EXIT
remove_what_was_installed
if installed numbase; then
    echo "check-package.sh: numbase still installed after its removal" >&2
    exit 1
fi
echo "check-package.sh: OK (numbase removed again)"

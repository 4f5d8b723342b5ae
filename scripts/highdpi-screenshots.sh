#!/usr/bin/env bash
# Pictures of the window under Qt's high-DPI scaling at 1, 1.5 and 2, after converting 255 to
# base 8 from the keyboard, under a private Xvfb server:
#   build/shots/numbase-scale-<f>.png       the window as drawn
#   build/shots/numbase-scale-<f>-icon.png  the icon the window hands the window manager, picked
#                                           for a 16 px title bar at that scale
set -euo pipefail
# shellcheck source=scripts/screenshot-lib.sh
. "$(dirname "$(realpath "$0")")/screenshot-lib.sh"
on_private_display 1600x1200 "$@"

out=build/shots

# _NET_WM_ICON is a list of width, height and ARGB pixels; a window manager picks the smallest
# image that covers its title bar, as done here.
save_icon() {
    local window=$1 want=$2 file=$3
    xprop -id "$window" -notype 32c _NET_WM_ICON | python3 -c '
import struct, sys, zlib
want, path = int(sys.argv[1]), sys.argv[2]
text = sys.stdin.read()
if "=" not in text:
    sys.exit("the window hands the window manager no icon")
values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
images = []
while len(values) >= 2:
    w, h = values[0], values[1]
    images.append((w, h, values[2:2 + w * h]))
    values = values[2 + w * h:]
sizes = sorted((w, h) for w, h, _ in images)
big = [i for i in images if i[0] >= want] or [max(images)]
w, h, pixels = min(big)
rows = b"".join(
    b"\0" + b"".join(struct.pack("BBBB", p >> 16 & 255, p >> 8 & 255, p & 255, p >> 24 & 255)
                     for p in pixels[y * w:(y + 1) * w])
    for y in range(h))
chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data
                            + struct.pack(">I", zlib.crc32(kind + data)))
with open(path, "wb") as png:
    png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
print(f"icon sizes {sizes}; {w} x {h} taken for {want} px")
' "$want" "$file"
}

status=0
for scale in 1 1.5 2; do
    QT_SCALE_FACTOR=$scale start_program
    window=$(shown "window at scale $scale" --pid "$program")
    focus "$window"
    type_number_and_base 255 8
    # Tab past the result field to Result and Enter.
    xdotool key Tab Tab Return
    snap "$window" "$out/numbase-scale-$scale.png"
    echo "scale $scale: $(identify -format '%w x %h px' "$out/numbase-scale-$scale.png")" \
        "in $out/numbase-scale-$scale.png"
    want=$(python3 -c "import math; print(math.ceil(16 * $scale))")
    echo -n "scale $scale: "
    save_icon "$window" "$want" "$out/numbase-scale-$scale-icon.png" || status=1

    # Result leaves the focus in the trace; Tab Tab reaches Exit, which ends the program.
    xdotool key Tab Tab Return
    expect_end " at scale $scale"
done
exit "$status"

#!/usr/bin/env bash
# Remakes the hicolor PNGs: 16 px straight from the hand-drawn XPM, the larger sizes rendered from the SVG
# so they are redrawn rather than blown-up 16 px pixels.
# Needs ImageMagick (convert) and librsvg2-bin (rsvg-convert).
set -euo pipefail
cd "$(dirname "$0")"

for tool in convert rsvg-convert; do
    command -v "$tool" >/dev/null || { echo "make-icons.sh: $tool is missing" >&2; exit 1; }
done

# No date or time chunks, so an unchanged drawing gives byte-identical files.
mkdir -p hicolor/16x16/apps
convert numbase-16.xpm -strip -define png:exclude-chunks=date,time png32:hicolor/16x16/apps/numbase.png

for size in 32 48 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "hicolor/${size}x${size}/apps/numbase.png" numbase.svg
done

# The 16 px PNG must carry exactly the XPM's pixels.
if [ "$(convert numbase-16.xpm -depth 8 rgba:- | sha256sum)" != \
     "$(convert hicolor/16x16/apps/numbase.png -depth 8 rgba:- | sha256sum)" ]; then
    echo "make-icons.sh: 16 px PNG differs from numbase-16.xpm" >&2
    exit 1
fi
echo "icons written under $(pwd)/hicolor"

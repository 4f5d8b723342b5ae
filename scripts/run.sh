#!/usr/bin/env bash
# Builds the program and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset run
cmake --build --preset run --target numbase
# Without a display Qt only says that no platform plugin could be initialized.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: numbase is built, but its window needs a graphical session" \
        "(none of DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM is set). To try it without one," \
        "install xvfb (as root: apt-get install xvfb), then: xvfb-run bash scripts/run.sh" >&2
    exit 1
fi
exec ./build/run/window/numbase

#!/usr/bin/env bash
# Builds the release preset and compares the program's start-up with a bare Qt window holding the
# same widgets: the time from exec to the window being mapped, and the resident memory after 1 s
# idle. Both run in turns under one private Xvfb server. A report, not a test: it fails only when
# the build or a run does, never on a ratio.
#   bench/startup/run-startup-bench.sh [runs per program, default 15]
set -euo pipefail
cd "$(dirname "$0")/../.."

runs="${1:-15}"

bash scripts/install-deps.sh --test

# Another engineer may be building build/release too; ninja then fails on the shared files.
for attempt in 1 2 3; do
    if cmake --preset release >/dev/null &&
        cmake --build --preset release --target numbase bare_window; then
        break
    fi
    [ "$attempt" -lt 3 ] || exit 1
    echo "build failed, retrying" >&2
    sleep 5
done

# Debian's python3, whatever else is first on PATH: python3-xlib is installed for it.
exec bash tests/support/with-xvfb.sh /usr/bin/python3 - "$runs" \
    build/release/window/numbase build/release/bench/startup/bare_window <<'EOF'
# Timing: this process holds an X connection that listens for SubstructureNotify on the root
# window. With no window manager, a top-level window's MapNotify reaches us the moment the
# server maps it, so the time from just before fork/exec to reading that event has the
# resolution of the monotonic clock, well under a millisecond, with no polling interval in it.
import os
import select
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display

TITLE = "Переведення чисел з 10-ої системи числення в довільну"
TIMEOUT_S = 20.0
IDLE_S = 1.0

runs = int(sys.argv[1])
programs = {"numbase": os.path.abspath(sys.argv[2]), "bare": os.path.abspath(sys.argv[3])}
if runs < 2:
    sys.exit("need at least 2 runs: the first of each program is a warm-up")

d = display.Display()
root = d.screen().root
root.change_attributes(event_mask=X.SubstructureNotifyMask)
net_wm_name = d.intern_atom("_NET_WM_NAME")
utf8_string = d.intern_atom("UTF8_STRING")
d.sync()


def title_of(window):
    try:
        prop = window.get_full_property(net_wm_name, utf8_string)
    except Exception:
        return None
    if prop is None:
        return None
    value = prop.value
    return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)


def drain():
    while d.pending_events():
        d.next_event()


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmRSS for process {pid}")


def measure(name, path):
    drain()
    start = time.monotonic_ns()
    proc = subprocess.Popen([path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    mapped = None
    try:
        deadline = start + int(TIMEOUT_S * 1e9)
        while mapped is None:
            while mapped is None and d.pending_events():
                event = d.next_event()
                if event.type == X.MapNotify and title_of(event.window) == TITLE:
                    mapped = time.monotonic_ns()
            if mapped is not None:
                break
            if proc.poll() is not None:
                raise RuntimeError(f"{name} exited with {proc.returncode} before its window showed")
            left = (deadline - time.monotonic_ns()) / 1e9
            if left <= 0:
                raise RuntimeError(f"{name}: no window titled {TITLE!r} within {TIMEOUT_S:g} s")
            select.select([d], [], [], min(left, 0.05))
        time.sleep(IDLE_S)
        if proc.poll() is not None:
            raise RuntimeError(f"{name} exited with {proc.returncode} while idle")
        rss = resident_kib(proc.pid)
    finally:
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
    return (mapped - start) / 1e6, rss


samples = {name: [] for name in programs}
try:
    for run in range(runs):
        for name, path in programs.items():
            shown_ms, rss_kib = measure(name, path)
            if run > 0:
                samples[name].append((shown_ms, rss_kib))
except RuntimeError as failure:
    sys.exit(str(failure))

TARGET = 1.15
rows = [
    ("start to window shown", "ms", 1, lambda s: s[0]),
    ("resident after 1 s idle", "MiB", 1, lambda s: s[1] / 1024),
]
print()
print(f"{runs - 1} measured runs of each program after one warm-up, alternating, under Xvfb")
print(f"{'metric':<26}{'numbase':>12}{'bare':>12}{'ratio':>8}  target {TARGET:g}x   spread numbase | bare")
for label, unit, digits, pick in rows:
    values = {name: [pick(s) for s in samples[name]] for name in programs}
    ours = statistics.median(values["numbase"])
    floor = statistics.median(values["bare"])
    ratio = ours / floor
    verdict = "met" if ratio <= TARGET else "MISSED"
    spread = " | ".join(
        f"{min(values[n]):.{digits}f}..{max(values[n]):.{digits}f}" for n in programs
    )
    print(
        f"{label:<26}{ours:>9.{digits}f} {unit:<3}{floor:>8.{digits}f} {unit:<3}"
        f"{ratio:>7.2f}x  {verdict:<14}{spread} {unit}"
    )
print("(medians)")
EOF

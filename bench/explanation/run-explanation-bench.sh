#!/usr/bin/env bash
# Builds the release preset and reports, under one private Xvfb server, for 2147483647 in base 2:
#  - F1 to the explanation's first paint, against a bare window showing the same task row, rows,
#    lines and tab; «Результат» with the explanation open, closed and never opened; a 20-step drag
#    of its edge against the bare window's, from the same size; «Копіювати малюнок» at zoom 1 and
#    the largest against painting the picture alone (explanation_bench, each in turns with its
#    baseline in one process);
#  - the program's resident memory after 1 s idle, before any F1, against the program built from
#    a baseline commit (default: 38f3685, the last before the explanation window), in turns.
# A report, not a test: it fails only when a build or a run does, never on a ratio.
#   bench/explanation/run-explanation-bench.sh [runs, default 31] [baseline ref, default 38f3685]
set -euo pipefail
cd "$(dirname "$0")/../.."

runs="${1:-31}"
baseline="${2:-38f3685}"

bash scripts/install-deps.sh --test

build() {
    for attempt in 1 2 3; do
        if "$@"; then
            return 0
        fi
        [ "$attempt" -lt 3 ] || return 1
        echo "build failed, retrying" >&2
        sleep 5
    done
}
build sh -c 'cmake --preset release >/dev/null &&
    cmake --build --preset release --target numbase explanation_bench'

# The baseline's sources from git, built apart from the worktree's own build.
base_src=build/explanation-bench-baseline/src
base_build=build/explanation-bench-baseline/build
rm -rf "$base_src"
mkdir -p "$base_src"
git archive "$baseline" | tar -x -C "$base_src"
build sh -c "cmake -S '$base_src' -B '$base_build' -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF >/dev/null && cmake --build '$base_build' --target numbase"

for mode in f1 result resize copy; do
    echo "== $mode"
    bash tests/support/with-xvfb.sh build/release/bench/explanation/explanation_bench "$runs" \
        "$mode" 2> >(grep -v 'does not support' >&2)
done

echo
echo "== resident memory before F1 (baseline: $baseline, $(git rev-parse --short "$baseline"))"
exec bash tests/support/with-xvfb.sh /usr/bin/python3 - "$runs" \
    build/release/window/numbase "$base_build/window/numbase" <<'PY'
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display

TITLE = "Переведення чисел з 10-ої системи числення в довільну"
runs = int(sys.argv[1])
programs = {"this branch": os.path.abspath(sys.argv[2]), "baseline": os.path.abspath(sys.argv[3])}

d = display.Display()
root = d.screen().root
root.change_attributes(event_mask=X.SubstructureNotifyMask)
net_wm_name = d.intern_atom("_NET_WM_NAME")
utf8_string = d.intern_atom("UTF8_STRING")


def title_of(window):
    try:
        prop = window.get_full_property(net_wm_name, utf8_string)
    except Exception:
        return None
    value = prop.value if prop else b""
    return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmRSS for process {pid}")


def idle_rss(path):
    while d.pending_events():
        d.next_event()
    proc = subprocess.Popen([path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 20
        while True:
            event = d.next_event() if d.pending_events() else None
            if event and event.type == X.MapNotify and title_of(event.window) == TITLE:
                break
            if event is None:
                if time.monotonic() > deadline or proc.poll() is not None:
                    raise RuntimeError(f"{path}: no window")
                time.sleep(0.01)
        time.sleep(1.0)
        return resident_kib(proc.pid)
    finally:
        proc.send_signal(signal.SIGTERM)
        proc.wait(timeout=5)


samples = {name: [] for name in programs}
for run in range(runs + 1):
    for name, path in programs.items():
        rss = idle_rss(path)
        if run > 0:
            samples[name].append(rss)
ours = statistics.median(samples["this branch"])
base = statistics.median(samples["baseline"])
print(f"{runs} runs of each after one warm-up, alternating")
print(f"resident after 1 s idle: this branch {ours / 1024:.2f} MiB, baseline {base / 1024:.2f} MiB, "
      f"growth {(ours - base) / 1024:+.2f} MiB (target < 1 MiB: {'met' if ours - base < 1024 else 'MISSED'})")
for name in programs:
    print(f"  spread {name}: {min(samples[name]) / 1024:.2f}..{max(samples[name]) / 1024:.2f} MiB")
PY

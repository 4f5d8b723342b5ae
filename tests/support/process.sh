#!/usr/bin/env bash
# Sourced by the scripts that start a program and expect it to end by itself.

# Succeeds once process $1 has ended; fails if it still runs after $2 whole seconds.
ends_within() {
    local pid=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null
}

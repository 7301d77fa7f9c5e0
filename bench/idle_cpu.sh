#!/usr/bin/env bash
# Idle CPU of kelvane while its main menu waits for a key.
#
# Runs the program in the terminal front end inside a private tmux server
# (80x25), waits for the menu, then reads the process's user+system clock
# ticks from /proc/PID/stat before and after an idle spell and prints the CPU
# used as a share of wall time. Quits the program with `q` afterwards.
#
# Usage: bench/idle_cpu.sh [PATH-TO-KELVANE] [SECONDS] [OPTIONS]
#   PATH-TO-KELVANE  default: build-bench/src/kelvane, built (Release) if missing
#   SECONDS          idle spell to measure, default 10
#   OPTIONS          put before the file name, e.g. --no-watch (the file is
#                    followed, its folder watched, by default)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
binary="$(kelvane_binary idle_cpu "$repo" "${1:-}")"
seconds="${2:-10}"
# Options before the file name: the file is followed by default; "--no-watch" compares.
extra="${3:-}"

command -v tmux >/dev/null || { echo "idle_cpu: tmux is not installed" >&2; exit 1; }

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-idle-XXXXXX")"
socket="kelvane-idle-$$-$RANDOM"
session="idle"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
    tmux_ kill-server >/dev/null 2>&1 || true
    rm -rf "$scratch"
}
trap cleanup EXIT

cp "$repo/tests/fixtures/yagi5_near3000.out" "$scratch/yagi5.out"
printf 'polar\r\nvp\r\nHRP\r\n\r\nOUT\r\n' >"$scratch/config.dat"

# `exec` lets the program take over the pane's shell, so #{pane_pid} is its pid.
tmux_ new-session -d -s "$session" -x 80 -y 25 \
    "cd '$scratch' && exec env TERM=tmux-256color LANG=C.UTF-8 '$binary' --display=terminal $extra yagi5.out"

# Wait (at most 10 s) for the menu.
shown=0
for _ in $(seq 1 100); do
    if tmux_ capture-pane -p -t "$session" 2>/dev/null | grep -q "N E C    K E L V A N E"; then
        shown=1
        break
    fi
    sleep 0.1
done
if [[ $shown -ne 1 ]]; then
    echo "idle_cpu: the menu did not appear within 10 s; the screen shows:" >&2
    tmux_ capture-pane -p -t "$session" >&2 2>/dev/null || true
    exit 1
fi

pid="$(tmux_ display-message -p -t "$session" '#{pane_pid}')"
if [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" != "$(basename "$binary" | cut -c1-15)" ]]; then
    # The shell did not exec: take its child.
    pid="$(pgrep -P "$pid" | head -n 1)"
fi
[[ -n "$pid" && -r "/proc/$pid/stat" ]] || { echo "idle_cpu: cannot find the program's process" >&2; exit 1; }

report_idle_cpu "$pid" "$seconds" "at the menu"

# Quit from the menu and wait (at most 5 s) for the program to end.
tmux_ send-keys -t "$session" q
for _ in $(seq 1 50); do
    [[ -d "/proc/$pid" ]] || break
    sleep 0.1
done
if [[ -d "/proc/$pid" ]]; then
    echo "idle_cpu: the program did not quit on q" >&2
    exit 1
fi

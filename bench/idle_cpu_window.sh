#!/usr/bin/env bash
# Idle CPU of kelvane while its main menu waits for a key in the desktop
# window, on a virtual X display (Xvfb).
#
# Starts the program with --display=window, waits for its window, reads the
# process's user+system clock ticks from /proc/PID/stat before and after an
# idle spell, prints the CPU used as a share of wall time, then quits with q.
#
# Usage: bench/idle_cpu_window.sh [PATH-TO-KELVANE] [SECONDS] [OPTIONS]
#   PATH-TO-KELVANE  default: build-bench/src/kelvane, built (Release) if missing
#   SECONDS          idle spell to measure, default 10
#   OPTIONS          put before the file name, e.g. --no-watch (the file is
#                    followed, its folder watched, by default)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
binary="$(kelvane_binary idle_cpu_window "$repo" "${1:-}")"
seconds="${2:-10}"
# Options before the file name: the file is followed by default; "--no-watch" compares.
extra="${3:-}"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "idle_cpu_window: $tool is not installed" >&2; exit 1; }
done

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-idle-window-XXXXXX")"
xvfb_pid=""
kelvane_pid=""
cleanup() {
    [[ -n "$kelvane_pid" ]] && kill "$kelvane_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

cp "$repo/tests/fixtures/yagi5_near3000.out" "$scratch/yagi5.out"
printf 'polar\r\nvp\r\nHRP\r\n\r\nOUT\r\n' >"$scratch/config.dat"

# Xvfb picks a free display and writes its number when ready.
exec 3< <(Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp -noreset 2>/dev/null & echo "$!")
read -r xvfb_pid <&3
read -r number <&3
export DISPLAY=":$number"

(cd "$scratch" && exec "$binary" --display=window $extra yagi5.out) &
kelvane_pid=$!
window=""
for _ in $(seq 1 100); do
    window="$(xdotool search --name '^kelvane - yagi5.out$' 2>/dev/null | head -n 1 || true)"
    [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "$window" ]] || { echo "idle_cpu_window: the window did not appear within 10 s" >&2; exit 1; }

# utime and stime are fields 14 and 15; count from after the command name.
report_idle_cpu "$kelvane_pid" "$seconds" "at the menu in the window"

xdotool key --window "$window" q 2>/dev/null || true
wait "$kelvane_pid" 2>/dev/null || true
kelvane_pid=""

#!/usr/bin/env bash
# Peak memory of a whole session on one file: start-up, the pattern plot and
# a printout, the wire view (zoomed, turned, a segment picked), the defaults
# editor, quit; headless, printer to /dev/null, under /usr/bin/time -v.
#
# Usage: bench/session_memory.sh [PATH-TO-KELVANE] [NEC-FILE]
#   PATH-TO-KELVANE  default: build-bench/src/kelvane, built (Release) if missing
#   NEC-FILE         default: tests/fixtures/yagi5_near3000.out (the largest sample)
# Installs Debian's `time` when /usr/bin/time is missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
binary="${1:-$repo/build-bench/src/kelvane}"
sample="${2:-$repo/tests/fixtures/yagi5_near3000.out}"

if [[ ! -x "$binary" ]]; then
    if [[ $# -ge 1 ]]; then
        echo "session_memory: no executable at $binary" >&2
        exit 1
    fi
    cmake -S "$repo" -B "$repo/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVANE_BENCH=ON >/dev/null
    cmake --build "$repo/build-bench" --target kelvane >/dev/null
fi
if [[ ! -x /usr/bin/time ]]; then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get install -y time >/dev/null
fi
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
sample="$(cd "$(dirname "$sample")" && pwd)/$(basename "$sample")"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-session-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cp "$sample" SAMPLE.OUT
cp "$repo/examples/config.dat" .

/usr/bin/time -v "$binary" '--keys=2P3{PGUP}{UP}{LEFT}+{ESC}CTHQ' --printer=/dev/null SAMPLE.OUT 2>&1 |
    grep -E "Elapsed|Maximum resident|Exit status"

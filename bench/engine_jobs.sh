#!/usr/bin/env bash
# Wall time of `kelvane --sweep` named a deck, nec2c running its sweep as one
# process (--jobs=1) and as parts (--jobs=2, or the counts given), side by
# side, the output removed before each run so that the engine always runs.
#
# The deck: five parallel wires of 81 segments (405 segments) fed at the
# middle one, swept over 20 frequencies, with an azimuth pattern at each.
# Every count must print the same sweep as --jobs=1, or nothing is timed.
# Each round runs every count once, the order turned by one each round.
#
# Usage: bench/engine_jobs.sh BINARY [ROUNDS [JOBS...]]   (default: 3 rounds, jobs 1 2)
set -euo pipefail
export LC_ALL=C

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
if (($# < 1)); then
    echo "usage: $0 BINARY [ROUNDS [JOBS...]]" >&2
    exit 2
fi
binary="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
rounds=${2:-3}
shift $(($# < 2 ? $# : 2))
counts=("$@")
((${#counts[@]} > 0)) || counts=(1 2)
command -v nec2c >/dev/null || { echo "engine_jobs: needs nec2c" >&2; exit 1; }

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-engine-jobs-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cp "$repo/examples/config.dat" "$scratch/"
cd "$scratch"

{
    echo "CM Five parallel wires of 81 segments, 405 in all, fed at the middle one,"
    echo "CM swept over 20 frequencies with an azimuth pattern at each"
    echo "CE"
    for tag in 1 2 3 4 5; do
        echo "GW $tag 81 $(( (tag - 3) )).0 0.0 -2.5 $(( (tag - 3) )).0 0.0 2.5 0.005"
    done
    echo "GE 0"
    echo "EX 0 3 41 0 1.0 0.0"
    echo "FR 0 20 0 0 25.0 0.5"
    echo "RP 0 1 73 1000 90.0 0.0 0.0 5.0"
    echo "EN"
} > sweep.nec

load="$(cut -d' ' -f1-3 /proc/loadavg)"
declare -A times reference
for jobs in "${counts[@]}"; do
    rm -f sweep.out
    reference[$jobs]="$("$binary" --jobs="$jobs" --sweep sweep.nec 2>/dev/null)"
    if [[ "${reference[$jobs]}" != "${reference[${counts[0]}]}" ]]; then
        echo "engine_jobs: --jobs=$jobs prints another sweep than --jobs=${counts[0]}" >&2
        exit 1
    fi
done

for ((round = 0; round < rounds; ++round)); do
    for ((i = 0; i < ${#counts[@]}; ++i)); do
        jobs=${counts[$(((i + round) % ${#counts[@]}))]}
        rm -f sweep.out
        start=$EPOCHREALTIME
        "$binary" --jobs="$jobs" --sweep sweep.nec >/dev/null 2>&1
        end=$EPOCHREALTIME
        times[$jobs]+="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f ", b - a }')"
    done
done

echo "load average at the start: $load, at the end: $(cut -d' ' -f1-3 /proc/loadavg); processors: $(nproc)"
for jobs in "${counts[@]}"; do
    printf -- '--jobs=%-3s wall seconds: %s\n' "$jobs" "${times[$jobs]}"
done

#!/usr/bin/env bash
# `kelvane --sweep` of two or more kelvane binaries (builds of different code,
# say) on one large nec2c file, run alternately: for each binary the median,
# fastest and slowest wall time, the median CPU time of a run and the mean.
# Naming the same binary twice shows how far two medians of one program fall
# apart at the machine's present load: a difference smaller than that is noise.
#
# The file, unless one is given: a 20 m dipole's whole-sphere pattern by
# 2 degrees (theta 0-180 by 91, phi 0-358 by 180: 16,380 rows) at each of 8
# frequencies, a 15.8 MB nec2c output file made here from a deck (needs
# nec2c). Every binary must print the same sweep, or nothing is timed.
#
# Each round runs every binary once, the order turned by one each round
# (A B, B A, A B, ...), so that none is always first after the other.
# Wall times come from bash's EPOCHREALTIME, CPU times (user + system) from
# the shell's `times` around each run, to the millisecond.
#
# Usage: bench/sweep_ab.sh RUNS FILE|- BINARY BINARY...
#   RUNS    runs of each binary
#   FILE    a nec2c output file to sweep, or - for the one made here
set -euo pipefail
export LC_ALL=C

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
if (($# < 4)); then
    echo "usage: $0 RUNS FILE|- BINARY BINARY..." >&2
    exit 2
fi
runs=$1 given=$2
shift 2
binaries=()
for binary in "$@"; do
    [[ -x "$binary" ]] || { echo "sweep_ab: no executable at $binary" >&2; exit 1; }
    binaries+=("$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")")
done
[[ "$given" == - ]] || given="$(cd "$(dirname "$given")" && pwd)/$(basename "$given")"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-sweep-ab-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cp "$repo/examples/config.dat" "$scratch/"
cd "$scratch"

if [[ "$given" == - ]]; then
    dipole_sweep sphere "20 m dipole in free space, 8 frequencies, a whole-sphere pattern by 2 degrees at each" \
        "FR 0 8 0 0 13.8 0.1" "RP 0 91 180 1000 0.0 0.0 2.0 2.0"
    file="$scratch/sphere.out"
else
    file="$given"
fi
echo "file: $file, $(wc -c <"$file") bytes, $(wc -l <"$file") lines"

# The same sweep from every binary; this also brings them and the file into
# the page cache.
count=${#binaries[@]}
"${binaries[0]}" --sweep "$file" >first.csv
for ((i = 1; i < count; ++i)); do
    "${binaries[i]}" --sweep "$file" | cmp -s - first.csv ||
        { echo "sweep_ab: ${binaries[i]} prints another sweep than ${binaries[0]}" >&2; exit 1; }
done

for ((i = 0; i < count; ++i)); do declare -a "wall_$i=()" "cpu_$i=()"; done
for ((round = 0; round < runs; ++round)); do
    for ((k = 0; k < count; ++k)); do
        i=$(((round + k) % count))
        declare -n run_cpu="cpu_$i"
        children_cpu before
        timed "wall_$i" "${binaries[i]}" --sweep "$file"
        children_cpu after
        run_cpu+=($((after - before)))
        unset -n run_cpu
    done
done

# "median fastest slowest mean" of the microsecond figures given, in ms.
statistics() {
    printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1; sum += $1 }
        END { printf "%.2f %.2f %.2f %.2f\n", t[int((NR + 1) / 2)] / 1000, t[1] / 1000, t[NR] / 1000, sum / NR / 1000 }'
}
for ((i = 0; i < count; ++i)); do echo "$((i + 1)): ${binaries[i]}"; done
echo "$runs runs of each, alternating; ms"
printf '%-3s %12s %8s %8s %11s %9s\n' "" "wall median" "fastest" "slowest" "CPU median" "CPU mean"
for ((i = 0; i < count; ++i)); do
    declare -n wall_times="wall_$i" cpu_times="cpu_$i"
    read -r wall_median wall_fastest wall_slowest _ < <(statistics "${wall_times[@]}")
    read -r cpu_median _ _ cpu_mean < <(statistics "${cpu_times[@]}")
    printf '%-3s %12s %8s %8s %11s %9s\n' "$((i + 1)):" "$wall_median" "$wall_fastest" "$wall_slowest" \
        "$cpu_median" "$cpu_mean"
    unset -n wall_times cpu_times
done

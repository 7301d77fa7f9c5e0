#!/usr/bin/env bash
# `kelvane --info` against `wc -l` on the same file, side by side.
#
# Runs `kelvane --info FILE` and `wc -l FILE` alternately, RUNS times each, in
# a scratch directory holding config.dat. Every run is timed with bash's
# EPOCHREALTIME (no extra process per measurement), so both commands pay the
# same cost of being started from the shell. Prints the median and fastest run
# of each, and the ratio of the medians.
#
# Usage: bench/info_vs_wc.sh [PATH-TO-KELVANE] [RUNS] [FILE]
#   PATH-TO-KELVANE  default: build-bench/src/kelvane, built (Release) if missing
#   RUNS             runs of each command, default 200
#   FILE             default: tests/fixtures/yagi5_near3000.out, the largest sample
set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME with a decimal point

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
binary="${1:-$repo/build-bench/src/kelvane}"
runs="${2:-200}"
file="${3:-$repo/tests/fixtures/yagi5_near3000.out}"

if [[ ! -x "$binary" ]]; then
    if [[ $# -ge 1 ]]; then
        echo "info_vs_wc: no executable at $binary" >&2
        exit 1
    fi
    echo "info_vs_wc: building $binary" >&2
    cmake -S "$repo" -B "$repo/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVANE_BENCH=ON >/dev/null
    cmake --build "$repo/build-bench" --target kelvane >/dev/null
fi
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
file="$(cd "$(dirname "$file")" && pwd)/$(basename "$file")"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-info-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cp "$repo/examples/config.dat" "$scratch/"
cd "$scratch"
"$binary" --info "$file" >/dev/null || { echo "info_vs_wc: kelvane --info fails on $file" >&2; exit 1; }

microseconds() { local t=${1/./}; echo $((10#$t)); }

kelvane_times=()
wc_times=()
for ((i = 0; i < runs; ++i)); do
    start=$EPOCHREALTIME
    "$binary" --info "$file" >/dev/null
    end=$EPOCHREALTIME
    kelvane_times+=($(($(microseconds "$end") - $(microseconds "$start"))))
    start=$EPOCHREALTIME
    wc -l "$file" >/dev/null
    end=$EPOCHREALTIME
    wc_times+=($(($(microseconds "$end") - $(microseconds "$start"))))
done

# Prints "median fastest" of the numbers given.
summary() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)], t[1] }'; }
read -r kelvane_median kelvane_fastest < <(summary "${kelvane_times[@]}")
read -r wc_median wc_fastest < <(summary "${wc_times[@]}")

echo "file: $file ($(wc -c <"$file") bytes), $runs runs each, alternating"
printf '%-22s median %6d us   fastest %6d us\n' "kelvane --info" "$kelvane_median" "$kelvane_fastest"
printf '%-22s median %6d us   fastest %6d us\n' "wc -l" "$wc_median" "$wc_fastest"
awk -v k="$kelvane_median" -v w="$wc_median" 'BEGIN { printf "ratio of medians: %.2f\n", k / w }'

#!/usr/bin/env bash
# `kelvane --info` against `wc -l` on the same file, side by side.
#
# Runs `kelvane --info FILE` and `wc -l FILE` alternately, RUNS times each, in
# a scratch directory holding config.dat. Every run is timed with bash's
# EPOCHREALTIME (no extra process per measurement), so both commands pay the
# same cost of being started from the shell. Prints the median and fastest run
# of each and the ratio of the medians, and the CPU time (user + system) the
# runs of each took, from the shell's `times`: on a busy machine the CPU
# figures are the steadier ones, since waiting for a core counts in neither.
#
# Usage: bench/info_vs_wc.sh [PATH-TO-KELVANE] [RUNS] [FILE]
#   PATH-TO-KELVANE  default: build-bench/src/kelvane, built (Release) if missing
#   RUNS             runs of each command (rounded up to tens), default 200
#   FILE             default: tests/fixtures/yagi5_near3000.out, the largest sample
set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME with a decimal point

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
binary="$(kelvane_binary info_vs_wc "$repo" "${1:-}")"
runs="${2:-200}"
file="${3:-$repo/tests/fixtures/yagi5_near3000.out}"

file="$(cd "$(dirname "$file")" && pwd)/$(basename "$file")"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-info-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cp "$repo/examples/config.dat" "$scratch/"
cd "$scratch"
"$binary" --info "$file" >/dev/null || { echo "info_vs_wc: kelvane --info fails on $file" >&2; exit 1; }



# Blocks of ten runs of each, alternating; CPU time is taken per block.
kelvane_times=()
wc_times=()
kelvane_cpu=0
wc_cpu=0
for ((done_runs = 0; done_runs < runs; done_runs += 10)); do
    children_cpu before
    for ((i = 0; i < 10; ++i)); do timed kelvane_times "$binary" --info "$file"; done
    children_cpu middle
    for ((i = 0; i < 10; ++i)); do timed wc_times wc -l "$file"; done
    children_cpu after
    kelvane_cpu=$((kelvane_cpu + middle - before))
    wc_cpu=$((wc_cpu + after - middle))
done
runs=${#kelvane_times[@]}

read -r kelvane_median kelvane_fastest < <(summary "${kelvane_times[@]}")
read -r wc_median wc_fastest < <(summary "${wc_times[@]}")

echo "file: $file ($(wc -c <"$file") bytes), $runs runs each, alternating"
printf '%-22s median %6d us   fastest %6d us\n' "kelvane --info" "$kelvane_median" "$kelvane_fastest"
printf '%-22s median %6d us   fastest %6d us\n' "wc -l" "$wc_median" "$wc_fastest"
awk -v k="$kelvane_median" -v w="$wc_median" -v kf="$kelvane_fastest" -v wf="$wc_fastest" \
    'BEGIN { printf "ratio of medians: %.2f, of fastest runs: %.2f\n", k / w, kf / wf }'
awk -v k="$kelvane_cpu" -v w="$wc_cpu" -v n="$runs" 'BEGIN {
    printf "CPU per run: kelvane --info %d us, wc -l %d us, ratio %.2f\n", k / n, w / n, k / w }'

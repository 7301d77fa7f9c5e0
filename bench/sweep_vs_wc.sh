#!/usr/bin/env bash
# A 100-frequency sweep with a 1387-row pattern at each frequency (a 17 MB
# nec2c output file, made here from a deck): `kelvane --sweep` and the plot
# PNG of the 100th result against `wc -l` on the same file, side by side, and
# the peak memory of both kelvane runs.
#
# Runs the three commands alternately, RUNS times each, in a scratch
# directory holding config.dat and the file, timing each with bash's
# EPOCHREALTIME, and adds up their CPU time with the shell's `times`.
#
# Usage: bench/sweep_vs_wc.sh [PATH-TO-KELVANE] [RUNS] [KEEP-FILE]
#   PATH-TO-KELVANE  default: build-bench/src/kelvane, built (Release) if missing
#   RUNS             runs of each command (rounded up to tens), default 30
#   KEEP-FILE        also copy the generated output file there (for kelvane_bench:
#                    KELVANE_SWEEP_FILE=KEEP-FILE)
set -euo pipefail
export LC_ALL=C

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
binary="$(kelvane_binary sweep_vs_wc "$repo" "${1:-}")"
runs="${2:-30}"
keep="${3:-}"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-sweep-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cp "$repo/examples/config.dat" "$scratch/"
cd "$scratch"

# A half-wave 20 m dipole in free space; theta 0-90 by 5 and phi 0-360 by 5
# degrees: 19 x 73 = 1387 pattern rows at each of 100 frequencies.
dipole_sweep sweep "20 m dipole in free space, 100 frequencies, a 1387-row pattern at each" \
    "FR 0 100 0 0 13.5 0.01" "RP 0 19 73 1000 0.0 0.0 5.0 5.0"
file="$scratch/sweep.out"
[[ -n "$keep" ]] && cp "$file" "$keep"
echo "file: $(wc -c <"$file") bytes, $(wc -l <"$file") lines"

sweep() { "$binary" --sweep "$file"; }
plot() { "$binary" --result=100 --keys=2 --snapshot=plot.png "$file"; }
count() { wc -l "$file"; }
[[ "$(sweep | wc -l)" == 101 ]] || { echo "sweep_vs_wc: --sweep did not give 100 lines" >&2; exit 1; }



sweep_times=() plot_times=() wc_times=()
sweep_cpu=0 plot_cpu=0 wc_cpu=0
for ((done_runs = 0; done_runs < runs; done_runs += 10)); do
    children_cpu t0
    for ((i = 0; i < 10; ++i)); do timed sweep_times sweep; done
    children_cpu t1
    for ((i = 0; i < 10; ++i)); do timed plot_times plot; done
    children_cpu t2
    for ((i = 0; i < 10; ++i)); do timed wc_times count; done
    children_cpu t3
    sweep_cpu=$((sweep_cpu + t1 - t0)) plot_cpu=$((plot_cpu + t2 - t1)) wc_cpu=$((wc_cpu + t3 - t2))
done
runs=${#wc_times[@]}

echo "$runs runs each, alternating (wall in us; CPU per run in us)"
report_against_wc us "kelvane --result=100 plot PNG"

#!/usr/bin/env bash
# A nec2c sweep of over 500 MB (65 frequencies, each a 1-degree whole-sphere
# pattern of 181 x 361 = 65,341 rows), made here from a deck into a scratch
# file that is never kept in the repository: `kelvane --sweep` and the plot
# PNG of its last result against `wc -l` on the same file, side by side,
# with the peak memory of each.
#
# The file takes nec2c a minute or more; it is made once as
# ${TMPDIR:-/tmp}/kelvane-large-sweep.out and used again by later runs
# (delete it to make it anew).
#
# Usage: bench/large_file_vs_wc.sh [PATH-TO-KELVANE] [RUNS]
#   PATH-TO-KELVANE  default: build-bench/src/kelvane, built (Release) if missing
#   RUNS             runs of each command, alternating, default 3
set -euo pipefail
export LC_ALL=C

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
binary="$(kelvane_binary large_file_vs_wc "$repo" "${1:-}")"
runs="${2:-3}"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-large-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cp "$repo/examples/config.dat" "$scratch/"
file="${TMPDIR:-/tmp}/kelvane-large-sweep.out"
if [[ ! -s "$file" ]]; then
    echo "large_file_vs_wc: making $file with nec2c" >&2
    (cd "$scratch" && dipole_sweep large "20 m dipole in free space, 65 frequencies, a whole sphere by 1 degree at each" \
        "FR 0 65 0 0 13.5 0.01" "RP 0 181 361 1000 0.0 0.0 1.0 1.0" && mv large.out "$file.part")
    mv "$file.part" "$file"
fi
cd "$scratch"
echo "file: $(wc -c <"$file") bytes, $(wc -l <"$file") lines"

sweep() { "$binary" --sweep "$file" 2>/dev/null; }
plot() { "$binary" --result=65 --keys=2 --snapshot=plot.png "$file"; }
count() { wc -l "$file"; }
[[ "$(sweep | wc -l)" == 66 ]] || { echo "large_file_vs_wc: --sweep did not give 65 lines" >&2; exit 1; }
cat "$file" >/dev/null  # in the page cache for every run alike

sweep_times=() plot_times=() wc_times=()
sweep_cpu=0 plot_cpu=0 wc_cpu=0
for ((i = 0; i < runs; ++i)); do
    children_cpu t0
    timed sweep_times sweep
    children_cpu t1
    timed plot_times plot
    children_cpu t2
    timed wc_times count
    children_cpu t3
    sweep_cpu=$((sweep_cpu + t1 - t0)) plot_cpu=$((plot_cpu + t2 - t1)) wc_cpu=$((wc_cpu + t3 - t2))
done

echo "$runs runs each, alternating (wall in ms; CPU per run in ms); load average $(cut -d' ' -f1-3 /proc/loadavg)"
report_against_wc ms "kelvane --result=65 plot PNG"

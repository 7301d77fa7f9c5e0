#!/usr/bin/env bash
# Side by side: the wire view's PNG of a NEC file's wire model made by
# kelvane, against the same segments drawn in 3-D to a PNG by gnuplot's splot
# (what a user might do instead). Both run RUNS times in one go; the wall and
# CPU time per picture and the ratios are printed.
#
# kelvane: `kelvane --keys=3 --snapshot=wire.png FILE` (start-up, reading the
# file, the wire view with its texts and pattern overlay, the PNG).
# gnuplot: the segments' end points taken out of the segmentation table with
# awk once (not timed), then `splot` of them as lines, 640x350 PNG.
#
# Usage: bench/wire_vs_gnuplot.sh [PATH-TO-KELVANE] [NEC-FILE] [RUNS]
#   PATH-TO-KELVANE  default: build-bench/src/kelvane, built (Release) if missing
#   NEC-FILE         default: tests/fixtures/grid_plate.out (861 segments, the most)
#   RUNS             default: 20
# Installs gnuplot-nox (Debian) when gnuplot is missing; the tests never need it.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
binary="$(kelvane_binary wire_vs_gnuplot "$repo" "${1:-}")"
sample="${2:-$repo/tests/fixtures/grid_plate.out}"
runs="${3:-20}"
sample="$(cd "$(dirname "$sample")" && pwd)/$(basename "$sample")"

ensure_gnuplot wire_vs_gnuplot

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-wire-gnuplot-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cp "$sample" SAMPLE.OUT
cp "$repo/examples/config.dat" .

# Segment rows: centre, length and the two orientation angles give the ends.
cat > segments.awk <<'AWK'
/SEGMENTATION DATA/ { table = 1; skip = 8; next }
table && skip > 0 { skip--; next }
table && /^[[:space:]]*$/ { exit }
table {
    x = $2; y = $3; z = $4; half = $5 / 2; a = $6 * 3.14159265 / 180; b = $7 * 3.14159265 / 180
    dx = half * cos(a) * cos(b); dy = half * cos(a) * sin(b); dz = half * sin(a)
    print x - dx, y - dy, z - dz; print x + dx, y + dy, z + dz; print ""; print ""
}
AWK
awk -f segments.awk SAMPLE.OUT > segments.dat
cat > wire.gp <<'GP'
set terminal png size 640,350
set output 'gnuplot.png'
set view 60, 30
unset key
splot 'segments.dat' with lines
GP

measure() {
    local TIMEFORMAT='%R %U %S' times
    times=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
    awk -v t="$times" -v n="$runs" 'BEGIN { split(t, a, " "); printf "%.2f %.2f\n", a[1] * 1000 / n, (a[2] + a[3]) * 1000 / n }'
}
kelvane_loop() { for ((i = 0; i < runs; i++)); do "$binary" --keys=3 --snapshot=wire.png SAMPLE.OUT; done; }
gnuplot_loop() { for ((i = 0; i < runs; i++)); do gnuplot wire.gp; done; }

"$binary" --keys=3 --snapshot=wire.png SAMPLE.OUT
gnuplot wire.gp
[[ -s wire.png && -s gnuplot.png ]] || { echo "wire_vs_gnuplot: a tool made no picture" >&2; exit 1; }

read -r kelvane_wall kelvane_cpu < <(measure kelvane_loop)
read -r gnuplot_wall gnuplot_cpu < <(measure gnuplot_loop)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1fx", a / b }'; }
echo "file: $(basename "$sample") ($(( $(grep -c . segments.dat) / 2 )) segments); $runs runs each"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %10s %10s\n' "per picture" "wall ms" "CPU ms"
printf '%-34s %10s %10s\n' "kelvane --keys=3 --snapshot" "$kelvane_wall" "$kelvane_cpu"
printf '%-34s %10s %10s   kelvane %s faster (wall), %s (CPU)\n' "gnuplot splot, png terminal" "$gnuplot_wall" \
    "$gnuplot_cpu" "$(ratio "$gnuplot_wall" "$kelvane_wall")" "$(ratio "$gnuplot_cpu" "$kelvane_cpu")"

#!/usr/bin/env bash
# Side by side: a PNG of a NEC file's pattern cut made by kelvane, against the
# same cut plotted in polar form to a PNG with gnuplot (what a user might do
# instead). Both are run RUNS times in one go; the wall time per picture and
# the ratio are printed.
#
# kelvane: `kelvane --keys=2 --snapshot=plot.png FILE` with config.dat saying
# "vp" (start-up, reading the file, the whole plot, the PNG).
# gnuplot: the E(theta) column of the phi sweep that holds the largest
# E(theta), taken out of the file with awk, then `set polar` (theta clockwise
# from the top, as kelvane draws it), 640x480 PNG. Timed alone and with awk.
#
# Usage: bench/plot_vs_gnuplot.sh [PATH-TO-KELVANE] [NEC-FILE] [RUNS]
#   PATH-TO-KELVANE  default: build-bench/src/kelvane, built (Release) if missing
#   NEC-FILE         default: tests/fixtures/yagi5_near3000.out (the largest sample)
#   RUNS             default: 20
# Installs gnuplot-nox (Debian) when gnuplot is missing; the tests never need it.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
binary="$(kelvane_binary plot_vs_gnuplot "$repo" "${1:-}")"
sample="${2:-$repo/tests/fixtures/yagi5_near3000.out}"
runs="${3:-20}"

sample="$(cd "$(dirname "$sample")" && pwd)/$(basename "$sample")"

ensure_gnuplot plot_vs_gnuplot

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-vs-gnuplot-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cp "$sample" SAMPLE.OUT
printf 'polar\r\nvp\r\nHRP\r\n\r\nOUT\r\n' > config.dat

# The pattern table: the lines after the heading that starts " DEGREES", up
# to the first blank line; theta, phi and E(theta) magnitude by column.
cat > cut.awk <<'AWK'
/^ DEGREES/ { table = 1; next }
table && /^[[:space:]]*$/ { exit }
table {
    theta = substr($0, 1, 9) + 0; phi = substr($0, 10, 8) + 0; e = substr($0, 75, 15) + 0
    n++; t[n] = theta; p[n] = phi; v[n] = e
    if (e > best) { best = e; bestPhi = phi }
}
END { for (i = 1; i <= n; i++) if (p[i] == bestPhi) print t[i], v[i] }
AWK
cat > cut.gp <<'GP'
set terminal png size 640,480
set output 'gnuplot.png'
set polar
set angles degrees
set theta top clockwise
set grid polar 10
unset border
unset xtics
unset ytics
set size square
plot 'cut.dat' using 1:2 with lines notitle
GP

# Wall time and CPU time (user + system, the children's) per run of a loop.
measure() {
    local TIMEFORMAT='%R %U %S' times
    times=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
    awk -v t="$times" -v n="$runs" 'BEGIN { split(t, a, " "); printf "%.2f %.2f\n", a[1] * 1000 / n, (a[2] + a[3]) * 1000 / n }'
}
kelvane_loop() { for ((i = 0; i < runs; i++)); do "$binary" --keys=2 --snapshot=plot.png SAMPLE.OUT; done; }
gnuplot_loop() { for ((i = 0; i < runs; i++)); do gnuplot "$1"; done; }
awk_gnuplot_loop() { for ((i = 0; i < runs; i++)); do awk -f cut.awk SAMPLE.OUT > cut.dat && gnuplot cut.gp; done; }

# The same plot through gnuplot's cairo terminal, which many people use.
sed 's/^set terminal png /set terminal pngcairo /' cut.gp > cut-cairo.gp

# One untimed round of each, so that caches are warm and errors show.
"$binary" --keys=2 --snapshot=plot.png SAMPLE.OUT
awk -f cut.awk SAMPLE.OUT > cut.dat
gnuplot cut.gp
[[ -s plot.png && -s gnuplot.png && -s cut.dat ]] || { echo "plot_vs_gnuplot: a tool made no picture" >&2; exit 1; }
gnuplot cut-cairo.gp

read -r kelvane_wall kelvane_cpu < <(measure kelvane_loop)
read -r gnuplot_wall gnuplot_cpu < <(measure gnuplot_loop cut.gp)
read -r cairo_wall cairo_cpu < <(measure gnuplot_loop cut-cairo.gp)
read -r both_wall both_cpu < <(measure awk_gnuplot_loop)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1fx", a / b }'; }
echo "file: $(basename "$sample") ($(wc -c < SAMPLE.OUT) bytes, $(wc -l < cut.dat) points in gnuplot's cut); $runs runs each"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %10s %10s %16s %16s\n' "per picture" "wall ms" "CPU ms" "kelvane, wall" "kelvane, CPU"
printf '%-34s %10s %10s\n' "kelvane --keys=2 --snapshot" "$kelvane_wall" "$kelvane_cpu"
printf '%-34s %10s %10s %16s %16s\n' "gnuplot, png terminal" "$gnuplot_wall" "$gnuplot_cpu" \
    "$(ratio "$gnuplot_wall" "$kelvane_wall") faster" "$(ratio "$gnuplot_cpu" "$kelvane_cpu") faster"
printf '%-34s %10s %10s %16s %16s\n' "gnuplot, pngcairo terminal" "$cairo_wall" "$cairo_cpu" \
    "$(ratio "$cairo_wall" "$kelvane_wall") faster" "$(ratio "$cairo_cpu" "$kelvane_cpu") faster"
printf '%-34s %10s %10s %16s %16s\n' "awk cut + gnuplot, png terminal" "$both_wall" "$both_cpu" \
    "$(ratio "$both_wall" "$kelvane_wall") faster" "$(ratio "$both_cpu" "$kelvane_cpu") faster"

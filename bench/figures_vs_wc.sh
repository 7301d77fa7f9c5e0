#!/usr/bin/env bash
# Every figure of every result against the time it takes to read the file:
# in one sitting, side by side with `wc -l` of the same file, three rounds
# (the ranges are what to report):
#   - `kelvane --sweep` on a 1 GB nec2c sweep (130 frequencies, each a
#     1-degree whole sphere of 65,341 rows), CPU time against wc -l's, each
#     of five runs followed by one of `wc -l`; the shell's CPU times of its
#     children, which count each from the shell's fork, and then, in
#     brackets, each process alone (bench/cpu_in_turn.py);
#   - `kelvane --sweep` on the 17 MB sweep of bench/sweep_vs_wc.sh, the
#     same with twenty runs;
#   - the plot PNG of the 1 GB sweep's last result, with five runs;
#   - the peak memory of the plot of a one-table file of 1,000,000 rows, in
#     bytes a row, on nec2c's layout and the classic columns (a 1-degree
#     sphere's rows repeated, the angles running round as in a file of
#     several spheres read as one).
# The large files are made once in ${TMPDIR:-/tmp} (nec2c takes some three
# minutes of processor for the 1 GB one) and used again by later runs.
#
# Usage: bench/figures_vs_wc.sh [PATH-TO-KELVANE] [ROUNDS]
set -euo pipefail
export LC_ALL=C

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
binary="$(kelvane_binary figures_vs_wc "$repo" "${1:-}")"
rounds="${2:-3}"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kelvane-figures-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cp "$repo/examples/config.dat" "$scratch/"
cd "$scratch"
store="${TMPDIR:-/tmp}"

big="$store/kelvane-1gb-sweep.out"
if [[ ! -s "$big" ]]; then
    echo "figures_vs_wc: making $big with nec2c" >&2
    dipole_sweep big "20 m dipole in free space, 130 frequencies, a whole sphere by 1 degree at each" \
        "FR 0 130 0 0 13.5 0.01" "RP 0 181 361 1000 0.0 0.0 1.0 1.0"
    mv big.out "$big"
fi
dipole_sweep sweep "20 m dipole in free space, 100 frequencies, a 1387-row pattern at each" \
    "FR 0 100 0 0 13.5 0.01" "RP 0 19 73 1000 0.0 0.0 5.0 5.0"
small="$scratch/sweep.out"

# The one-table files: a sphere's 65,341 rows said over to a million, after
# a nec2c file's heading lines, and the same rows in the classic columns
# after a classic file's.
million_nec2c="$store/kelvane-million-nec2c.out"
million_classic="$store/kelvane-million-classic.out"
if [[ ! -s "$million_nec2c" || ! -s "$million_classic" ]]; then
    dipole_sweep sphere "20 m dipole in free space, a whole sphere by 1 degree" \
        "FR 0 1 0 0 14.0 0.01" "RP 0 181 361 1000 0.0 0.0 1.0 1.0"
    heading="$(grep -n 'DEGREES   DEGREES' sphere.out | head -1 | cut -d: -f1)"
    awk -v h="$heading" 'NR <= h { print; next } NR <= h + 65341 { r[n++] = $0 }
        END { for (i = 0; i < 1000000; i++) print r[i % n]; print ""; print "" }' sphere.out >"$million_nec2c.part"
    classic="$repo/tests/fixtures/invvee_sweep.out"
    cheading="$(grep -n 'DEGREES  DEGREES' "$classic" | head -1 | cut -d: -f1)"
    { head -n "$cheading" "$classic"
      awk -v h="$heading" 'NR > h && NR <= h + 65341 {
              r[n++] = sprintf("%8.2f %8.2f %10.2f %7.2f %7.2f %10.5f %8.2f  %-6s%15.5E%9.2f%15.5E%9.2f",
                               $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12) }
          END { for (i = 0; i < 1000000; i++) print r[i % n] }' sphere.out
      echo ""
      tail -n 2 "$classic"; } >"$million_classic.part"
    mv "$million_nec2c.part" "$million_nec2c"
    mv "$million_classic.part" "$million_classic"
fi
results="$({ "$binary" --figures --result=999999 "$big" 2>&1 || true; } | sed -n 's/.*the file holds \([0-9]*\) result.*/\1/p')"
echo "1 GB file: $(wc -c <"$big") bytes, $results results; 17 MB file: $(wc -c <"$small") bytes"

# CPU microseconds a run of each of two commands (the names of two arrays)
# over `count` runs taken in turn, into the variables named $1 and $2: a
# short run's time moves with the machine from one moment to the next, and
# so moves both alike.
cpu_in_turn() {
    local into_a=$1 into_b=$2 count=$3 t0 t1 sum_a=0 sum_b=0
    local -n command_a=$4 command_b=$5
    for ((i = 0; i < count; ++i)); do
        children_cpu t0
        "${command_a[@]}" >/dev/null 2>&1
        children_cpu t1
        sum_a=$((sum_a + t1 - t0))
        "${command_b[@]}" >/dev/null 2>&1
        children_cpu t0
        sum_b=$((sum_b + t0 - t1))
    done
    printf -v "$into_a" '%d' $((sum_a / count))
    printf -v "$into_b" '%d' $((sum_b / count))
}
# Peak resident memory in KB of one run.
peak_of() {
    /usr/bin/time -f "%M" -o "$scratch/memory" "$@" >/dev/null 2>&1
    cat "$scratch/memory"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
ms() { awk -v a="$1" 'BEGIN { printf "%.1f ms", a / 1000 }'; }

cat "$big" >/dev/null  # in the page cache for every run alike
small_peak="$(peak_of "$binary" --keys=2 --snapshot="$scratch/p.png" "$repo/tests/fixtures/invvee_sweep.out")"
for ((round = 1; round <= rounds; ++round)); do
    echo "round $round, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    big_sweep=("$binary" --sweep "$big")
    big_plot=("$binary" --result="$results" --keys=2 --snapshot="$scratch/plot.png" "$big")
    big_count=(wc -l "$big")
    cpu_in_turn sweep_big wc_big 5 big_sweep big_count
    cpu_in_turn plot_big wc_big2 5 big_plot big_count
    small_sweep=("$binary" --sweep "$small")
    small_count=(wc -l "$small")
    cpu_in_turn sweep_small wc_small 20 small_sweep small_count
    # The same, each process alone (started without the shell's fork).
    read -r alone_big alone_wc_big < <(python3 "$here/cpu_in_turn.py" 5 "${big_sweep[@]}" -- "${big_count[@]}")
    read -r alone_plot alone_wc_big2 < <(python3 "$here/cpu_in_turn.py" 5 "${big_plot[@]}" -- "${big_count[@]}")
    read -r alone_small alone_wc_small < <(python3 "$here/cpu_in_turn.py" 20 "${small_sweep[@]}" -- "${small_count[@]}")
    alone() { echo "(alone $(ms "$1"), wc -l $(ms "$2"): $(ratio "$1" "$2"))"; }
    echo "  --sweep, 1 GB:        $(ms "$sweep_big") CPU, wc -l $(ms "$wc_big"): $(ratio "$sweep_big" "$wc_big") $(alone "$alone_big" "$alone_wc_big")"
    echo "  plot PNG, 1 GB, last: $(ms "$plot_big") CPU, wc -l $(ms "$wc_big2"): $(ratio "$plot_big" "$wc_big2") $(alone "$alone_plot" "$alone_wc_big2")"
    echo "  --sweep, 17 MB:       $(ms "$sweep_small") CPU, wc -l $(ms "$wc_small"): $(ratio "$sweep_small" "$wc_small") $(alone "$alone_small" "$alone_wc_small")"
    for layout in nec2c classic; do
        file="$store/kelvane-million-$layout.out"
        peak="$(peak_of "$binary" --keys=2 --snapshot="$scratch/m.png" "$file")"
        total="$(peak_of "$binary" --field=total --keys=2 --snapshot="$scratch/m.png" "$file")"
        awk -v p="$peak" -v t="$total" -v s="$small_peak" -v l="$layout" 'BEGIN {
            printf "  plot of 1,000,000 rows (%s): peak %d KB, %.1f bytes a row (%.1f above a small file'"'"'s %d KB); --field=total %d KB, %.1f bytes a row\n",
                   l, p, p * 1024 / 1e6, (p - s) * 1024 / 1e6, s, t, t * 1024 / 1e6 }'
    done
done

# Shared by the benchmark scripts: sourced, not run.

# The Release kelvane a script measures: the path given (which must exist), or
# build-bench/src/kelvane, built when missing. Prints its absolute path.
#   kelvane_binary SCRIPT-NAME REPO [GIVEN-PATH]
kelvane_binary() {
    local name=$1 repo=$2 given=${3:-}
    local binary="${given:-$repo/build-bench/src/kelvane}"
    if [[ ! -x "$binary" ]]; then
        if [[ -n "$given" ]]; then
            echo "$name: no executable at $binary" >&2
            return 1
        fi
        echo "$name: building $binary" >&2
        cmake -S "$repo" -B "$repo/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVANE_BENCH=ON >/dev/null
        cmake --build "$repo/build-bench" --target kelvane >/dev/null
    fi
    echo "$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
}

# Runs nec2c on a half-wave 20 m dipole in free space, 10 m up, swept from
# 13.5 or 13.8 MHz by the FR card's step, with the RP card given: the large
# nec2c files the reading benchmarks take in. Writes NAME.nec and NAME.out
# in the current folder.
#   dipole_sweep NAME COMMENT FR-CARD RP-CARD
dipole_sweep() {
    local name=$1 comment=$2 fr=$3 rp=$4
    printf '%s\n' "CM $comment" "CE" "GW 1 21 0.0 -5.2 10.0 0.0 5.2 10.0 0.001" "GE 0" "EX 0 1 11 0 1.0 0.0" \
        "$fr" "$rp" "EN" >"$name.nec"
    nec2c -i"$name.nec" -o"$name.out" >/dev/null
}

# Installs gnuplot-nox (Debian) when gnuplot is missing; the tests never need it.
#   ensure_gnuplot SCRIPT-NAME
ensure_gnuplot() {
    command -v gnuplot >/dev/null && return
    echo "$1: installing gnuplot-nox" >&2
    local sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get install -y gnuplot-nox >/dev/null
}

# CPU clock ticks (user + system) a process has used so far. The command name
# (field 2 of /proc/PID/stat) may hold blanks, so count from after its ")".
#   cpu_ticks PID
cpu_ticks() {
    local stat rest fields
    stat="$(cat "/proc/$1/stat")"
    rest="${stat##*) }"
    read -r -a fields <<<"$rest"
    echo $((fields[11] + fields[12]))
}

# Measures the CPU a process uses while it waits for SECONDS and prints it.
#   report_idle_cpu PID SECONDS "WHERE IT WAITS"
report_idle_cpu() {
    local pid=$1 seconds=$2 where=$3 hz before after start end used wall percent
    hz="$(getconf CLK_TCK)"
    sleep 1  # let the first screen settle
    before="$(cpu_ticks "$pid")"
    start="$(date +%s.%N)"
    sleep "$seconds"
    after="$(cpu_ticks "$pid")"
    end="$(date +%s.%N)"
    used=$((after - before))
    wall="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')"
    percent="$(awk -v u="$used" -v h="$hz" -v w="$wall" 'BEGIN { printf "%.3f", 100 * u / h / w }')"
    printf 'pid %s, idle %s for %.2f s\n' "$pid" "$where" "$wall"
    printf 'clock ticks used: %d (of %d per second)\n' "$used" "$hz"
    printf 'CPU: %.3f %% of wall time\n' "$percent"
}

# User + system time of the shell's finished children so far, in
# microseconds, into the variable named $1 (the script sets $scratch, a
# folder of its own). Only builtins: `times` must run in
# this shell, and any helper process would count as a child too.
children_cpu() {
    local line
    times >"$scratch/times"
    { read -r _; read -r line; } <"$scratch/times"
    [[ $line =~ ^([0-9]+)m([0-9]+)\.([0-9]+)s\ ([0-9]+)m([0-9]+)\.([0-9]+)s$ ]]
    local -a t=("${BASH_REMATCH[@]}")
    printf -v "$1" '%d' $(( ((10#${t[1]} + 10#${t[4]}) * 60 + 10#${t[2]} + 10#${t[5]}) * 1000000 +
                           (10#${t[3]} + 10#${t[6]}) * 1000 ))
}

# Runs "$@" once, appending its wall time in microseconds to the array named
# by $1 (EPOCHREALTIME has six decimals: dropping the point gives them).
timed() {
    local -n into=$1
    shift
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    into+=($((10#${end/./} - 10#${start/./})))
}

# Prints "median fastest" of the numbers given.
summary() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)], t[1] }'; }

# After a run of the sweep, plot and count functions (sweep_times, plot_times,
# wc_times; sweep_cpu, plot_cpu, wc_cpu in microseconds over $runs runs):
# each one's median, fastest and CPU per run against wc -l's, in UNIT (us or
# ms), then the peak memory of one more run of each.
#   report_against_wc UNIT PLOT-LABEL
report_against_wc() {
    local unit=$1 plot_label=$2 divisor=1 format='%7d (%5.1fx)'
    [[ $unit == ms ]] && divisor=1000 format='%7.1f (%4.2fx)'
    local wc_median wc_fastest sweep_median sweep_fastest plot_median plot_fastest
    read -r sweep_median sweep_fastest < <(summary "${sweep_times[@]}")
    read -r plot_median plot_fastest < <(summary "${plot_times[@]}")
    read -r wc_median wc_fastest < <(summary "${wc_times[@]}")
    report_line() {
        awk -v name="$1" -v m="$2" -v f="$3" -v c="$4" -v wm="$wc_median" -v wf="$wc_fastest" -v wc="$wc_cpu" \
            -v n="$runs" -v d="$divisor" -v fmt="$format" \
            'BEGIN { printf "%-34s median " fmt "  fastest " fmt "  CPU " fmt "\n",
                     name, m / d, m / wm, f / d, f / wf, c / n / d, c / wc }'
    }
    report_line "kelvane --sweep" "$sweep_median" "$sweep_fastest" "$sweep_cpu"
    report_line "$plot_label" "$plot_median" "$plot_fastest" "$plot_cpu"
    report_line "wc -l" "$wc_median" "$wc_fastest" "$wc_cpu"
    local what
    for what in sweep plot; do
        /usr/bin/time -f "%M" -o "$scratch/memory" bash -c "$(declare -f sweep plot); binary='$binary' file='$file'; $what" >/dev/null
        echo "peak memory, kelvane $what: $(cat "$scratch/memory") KB"
    done
    /usr/bin/time -f "%M" -o "$scratch/memory" wc -l "$file" >/dev/null
    echo "peak memory, wc -l: $(cat "$scratch/memory") KB"
}

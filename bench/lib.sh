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

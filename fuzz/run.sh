#!/usr/bin/env bash
# Fuzzes one target with libFuzzer: builds the clang build in build/fuzz, then
# runs the target at the lowest priority for SECONDS, its new inputs kept in
# build/fuzz/work/TARGET (the saved corpus and regressions are read, not
# written) and any crash saved in build/fuzz/artifacts/TARGET/.
# Needs clang and libclang-rt-14-dev. Usage: fuzz/run.sh TARGET [SECONDS]
#   TARGET: number, nec_reader, wire_view or whole_program
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
seconds=${2:-600}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_FUZZ=ON >/dev/null
cmake --build "$build" -j2 --target "kelvane_fuzz_$target"
mkdir -p "$build/work/$target" "$build/artifacts/$target"
dictionary=()
[[ -f "fuzz/$target.dict" ]] && dictionary=(-dict="fuzz/$target.dict")
# -timeout bounds one input; the targets bound the input's size themselves.
exec nice -n 19 "$build/fuzz/kelvane_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" "${dictionary[@]}" \
    "$build/work/$target" "fuzz/corpus/$target" "fuzz/regressions/$target"

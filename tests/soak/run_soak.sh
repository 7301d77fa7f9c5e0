#!/usr/bin/env bash
# The soak run: 100,000 random keys through every screen on the largest
# sample, under AddressSanitizer and UndefinedBehaviorSanitizer. Not part of
# the CTest suite (it takes minutes). Usage: tests/soak/run_soak.sh [KEYS] [SEED] [FILE]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/sanitize
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVANE_SANITIZE=ON >/dev/null
cmake --build "$build" -j2 --target kelvane_soak
# A small quarantine: the freed memory ASan holds back would otherwise look
# like growth for as long as it takes its default 256 MB to fill (the program
# frees little per key, so that is longer than the run).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=1:thread_local_quarantine_size_kb=64 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/kelvane_soak" "${3:-tests/fixtures/yagi5_near3000.out}" "${1:-100000}" "${2:-1}"

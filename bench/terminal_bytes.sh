#!/bin/bash
# Bytes written to the terminal for one key in each screen and display mode
# (braille, sixel, kitty), at 80x24 and 120x40 cells of 8x16 pixels, in a
# pseudo-terminal that answers the program's start-up questions as each kind
# of terminal does. Each case runs ROUNDS times; the counts are the same every
# round (they depend on the pictures, not on the machine's speed).
#
#   bench/terminal_bytes.sh BUILD-FOLDER [ROUNDS] [OTHER-KELVANE]
#
# BUILD-FOLDER is a build with -DKELVANE_BENCH=ON (its src/kelvane and
# bench/kelvane_terminal_bytes are used). With OTHER-KELVANE (say, a build of
# an earlier commit) the same table follows for that program.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
rounds=${2:-3}
other=${3:-}
tool="$build/bench/kelvane_terminal_bytes"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$repo/examples/config.dat" "$repo/tests/fixtures/yagi5_near3000.out" "$repo/tests/fixtures/invvee_sweep.out" \
    "$repo/tests/fixtures/grid_plate.out" "$folder/"
echo "## $build/src/kelvane"
"$tool" "$build/src/kelvane" "$folder" "$rounds"
if [[ -n "$other" ]]; then
    echo
    echo "## $other"
    "$tool" "$other" "$folder" "$rounds"
fi

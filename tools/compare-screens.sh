#!/usr/bin/env bash
# compare-screens.sh: check that two kelvane binaries draw the same screens.
#
# Use it when restructuring code: build the program before and after the
# change, then
#
#   tools/compare-screens.sh OLD_BINARY NEW_BINARY [OUTDIR]
#
# For every NEC output file (*.out) under $KELVANE_SAMPLES (default:
# ../shared/nec-samples beside the repository, or beside the main checkout
# of a git worktree, searched recursively), in
# examples/ and in tests/fixtures/, and for every key script in KEYS below,
# both binaries run headless and their artefacts are compared byte for byte
# (a PNG by its picture, with tools/png-same.py, when its bytes differ):
# the PNG and the text snapshot (one run each: only the last --snapshot is
# written), the exit status, standard output and standard error, the printer
# file and config.dat as the run left it. Every report (REPORTS below:
# --info, --sweep, --figures, the exports, with some of their options) is
# compared per file too, and so are the view's options (VIEWS) with their
# key scripts, and each file compared with others (COMPARED_KEYS). Both
# binaries run in the same scratch folder, one
# after the other, each time with a fresh copy of examples/config.dat.
#
# Prints one line per difference and a summary; exits 0 when everything is
# identical, 1 when anything differs, 2 on a usage error. The artefacts are
# kept in OUTDIR (old/ and new/) when it is given, else thrown away.
# JOBS (default 2) sets how many comparisons run at once.
set -euo pipefail

# The key scripts played on every file (--keys syntax; "" is the menu).
KEYS=(
  "" "q" "x" "2" "3" "4" "c"
  "2]" "2]]" "2[" "2F" "2FF" "2FFF" "2<" "2>" "2>>F" "2<<" "2]>F" "2x" "2P"
  "3]" "3[" "3]]" "3F" "3FF" "3V" "3VV" "3A" "3]A" "3{ESC}"
  "3{LEFT}{UP}{PGUP}" "3{RIGHT}{DOWN}{PGDN}{PGDN}" "3+++" "3-" "3/*" "3//A"
  "3LSXYZB" "3LLBB" "3698" "37130" "3n" "3n5{ENTER}" "3n99999{ENTER}" "3F]V"
  "3C" "3{F9}+" "3C-]" "3CP" "3C{ESC}A"
  "4{RIGHT}" "4{LEFT}{LEFT}" "4P" "4Z" "4Z75{ENTER}" "4{ESC}"
  "4S" "4SS" "4SP" "4S{RIGHT}{RIGHT}" "4S{ESC}" "4SN" "4SZ75{ENTER}" "4G" "4GG" "4GGG" "4N" "4G{LEFT}P"
  "4SSS" "4SGS" "4GSS" "4S{LEFT}{LEFT}S" "4SZ{ENTER}" "4SNS" "4S{ESC}4S" "4SX"
  "2I" "2II" "2IF>" "2R" "2R]" "2R]D" "2R]DD" "2D" "2X" "2]R]I" "3C+" "3C]" "3C-P" "3C{ESC}{ESC}"
  "cTB" "cTH2" "cCO2" "cCT2" "cXA2" "cXL2" "cXL2F>" "cFnec{ENTER}" "cP/tmp{ENTER}"
)

# The reports run on every file, each an option list (split at blanks).
REPORTS=(
  "--info" "--sweep" "--figures" "--touchstone" "--currents-csv" "--pattern-csv"
  "--figures --field=phi" "--figures --field=theta --result=2" "--figures --result=3"
  "--sweep --z0=75 --swr-limit=3" "--sweep --source=2" "--touchstone --z0=300"
  "--currents-csv --result=2" "--pattern-csv --result=2" "--info --result=2"
)

# The view's options, each played on every file with each of VIEW_KEYS.
VIEWS=("--cut=37" "--cut=200 --field=total" "--form=linear --cut=45" "--result=2 --cut=30"
       "--cut=-90 --form=lpolar")
VIEW_KEYS=("2" "2]" "2]]" "2>" "2]<" "2[" "2]>>" "cTB2" "cTH2" "cTH2>" "cTB2]<" "2I" "cTB2I]")

# Files compared: every file with two others (the next and the fifth after
# it) played with each of COMPARED_KEYS, and with one other and --cut.
COMPARED_KEYS=("2" "2D" "2R" "2]" "2]D" "2I" "2F>" "2X" "cTB2" "cTB2D" "cTB2I" "2R]" "2R]D" "cTH2>D" "2>I"
               "4" "4S" "4G")

usage() { echo "usage: $0 OLD_BINARY NEW_BINARY [OUTDIR]" >&2; exit 2; }
(($# == 2 || $# == 3)) || usage
abs() { [[ $1 == /* ]] && echo "$1" || echo "$PWD/$1"; }
OLD=$(abs "$1") NEW=$(abs "$2")
for b in "$OLD" "$NEW"; do [[ -x $b ]] || { echo "$0: $b is not executable" >&2; exit 2; }; done
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# From a git worktree, the samples are beside the main checkout.
MAIN_ROOT=$(cd "$(git -C "$ROOT" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || echo "$ROOT/.git")/.." && pwd)
SAMPLES=${KELVANE_SAMPLES:-$MAIN_ROOT/../shared/nec-samples}
SAMPLES=$(cd "$SAMPLES" 2>/dev/null && pwd) ||
  { echo "$0: no samples folder ${KELVANE_SAMPLES:-../shared/nec-samples} (set KELVANE_SAMPLES)" >&2; exit 2; }
if (($# == 3)); then
  OUT=$(abs "$3")
  [[ ! -e $OUT || -z $(ls -A "$OUT") ]] || { echo "$0: $OUT is not empty" >&2; exit 2; }
  mkdir -p "$OUT"
else
  OUT=$(mktemp -d); trap 'rm -rf "$OUT"' EXIT
fi
export OLD NEW OUT ROOT

# One comparison (a "run" in the summary; both binaries run once):
# run_job LABEL FILES MODE NAME KEYS OPTIONS, FILES being the files named, one
# a line, MODE png, txt or a report's options, OPTIONS more options for a
# png or txt run. Prints a "differs" line per differing artefact, then "done".
run_job() {
  local label=$1 mode=$3 name=$4 keys=$5 options=$6 side bin a args files more
  mapfile -t files <<<"$2"
  read -r -a more <<<"$options"
  case $mode in
    png|txt) args=(--display=headless "--keys=$keys" "--snapshot=snap.$mode" --printer=printer.prn "${more[@]}") ;;
    *) read -r -a args <<<"$mode" ;;
  esac
  local dir=$OUT/scratch/$label/$name
  for side in old new; do
    [[ $side == old ]] && bin=$OLD || bin=$NEW
    rm -rf "$dir" && mkdir -p "$dir" "$OUT/$side/$label" && cp "$ROOT/examples/config.dat" "$dir/"
    (cd "$dir" && XDG_CONFIG_HOME=$dir/xdg LC_ALL=C TZ=UTC \
      timeout 60 "$bin" "${args[@]}" -- "${files[@]}" >stdout 2>stderr </dev/null; echo $? >status) || true
    mv "$dir" "$OUT/$side/$label/$name"
  done
  (cd "$OUT" && find "old/$label/$name" "new/$label/$name" -type f | cut -d/ -f2- | sort -u) |
    while read -r a; do
      cmp -s "$OUT/old/$a" "$OUT/new/$a" ||
        { [[ $a == *.png ]] && "$ROOT/tools/png-same.py" "$OUT/old/$a" "$OUT/new/$a"; } ||
        if [[ $mode == png || $mode == txt ]]; then
          printf 'differs: %s  keys "%s" %s %s run: %s\n' "$label" "$keys" "$options" "$mode" "${a##*/}"
        else
          printf 'differs: %s  %s  %s\n' "$label" "$mode" "${a##*/}"
        fi
    done
  echo "done"
}
export -f run_job

# The job list: LABEL FILES MODE NAME KEYS OPTIONS, NUL-separated (KEYS and
# OPTIONS may be empty).
jobs() {
  local f label i j mode n files
  mapfile -d '' files < <({ find "$SAMPLES" -name '*.out' -type f -print0
                            find "$ROOT/examples" "$ROOT/tests/fixtures" -maxdepth 1 -name '*.out' -type f -print0; } |
                          sort -z)
  n=${#files[@]}
  for ((j = 0; j < n; j++)); do
    f=${files[j]}
    case $f in
      "$SAMPLES"/*) label=samples/${f#"$SAMPLES"/} ;;
      *) label=${f#"$ROOT"/} ;;
    esac
    for i in "${!REPORTS[@]}"; do printf '%s\0' "$label" "$f" "${REPORTS[i]}" "r$i" "" ""; done
    for i in "${!KEYS[@]}"; do
      for mode in png txt; do printf '%s\0' "$label" "$f" $mode "k$i.$mode" "${KEYS[i]}" ""; done
    done
    for v in "${!VIEWS[@]}"; do
      for i in "${!VIEW_KEYS[@]}"; do printf '%s\0' "$label" "$f" png "v$v.k$i.png" "${VIEW_KEYS[i]}" "${VIEWS[v]}"; done
    done
    local others=$f$'\n'${files[(j + 1) % n]}$'\n'${files[(j + 5) % n]}
    for i in "${!COMPARED_KEYS[@]}"; do
      printf '%s\0' "$label" "$others" png "c$i.png" "${COMPARED_KEYS[i]}" ""
    done
    for i in 0 1 5; do
      printf '%s\0' "$label" "$f"$'\n'"${files[(j + 1) % n]}" png "cc$i.png" "${COMPARED_KEYS[i]}" "--cut=30"
    done
  done
}

jobs | xargs -0 -n6 -P"${JOBS:-2}" bash -c 'run_job "$@"' _ |
  awk '/^done$/ { runs++; next } { print; diffs++ }
       END { printf "compare-screens: %d runs, %d differences\n", runs, diffs; exit (diffs > 0) }'

#!/usr/bin/env bash
# run_paths_refused.sh CC
# check_run_paths.sh refuses a program or library with an empty or relative run-path entry and
# passes absolute and $ORIGIN ones: each case is a small program linked with that run path.
set -euo pipefail
cc=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo 'int main(void) { return 0; }' >"$work/main.c"
verdict() {
  local case=$1 rpath=$2 want=$3 got=passed
  mkdir -p "$work/$case"
  "$cc" "$work/main.c" -o "$work/$case/program" "-Wl,--enable-new-dtags,-rpath,$rpath"
  bash "$here/check_run_paths.sh" "$work/$case" >/dev/null 2>&1 || got=refused
  [ "$got" = "$want" ] || { echo "run paths: '$rpath' $got, $want expected" >&2; exit 1; }
}
verdict origin '$ORIGIN/../lib/gorsin' passed
verdict absolute '/usr/lib/gorsin:$ORIGIN' passed
verdict padded '$ORIGIN:::' refused
verdict trailing '$ORIGIN:' refused
verdict leading ':$ORIGIN' refused
verdict relative 'lib' refused
verdict dot '.' refused
verdict origin-like '$ORIGINAL/lib' refused
echo "run paths: the empty and relative entries are refused"

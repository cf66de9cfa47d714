#!/usr/bin/env bash
# The clock and input check against trees made here: a clean tree passes; a direct use planted in
# any one of the checked folders fails the check and is named; a checked folder missing fails it.
#   check_clock_and_io_test.sh CHECK
set -u
check=$1
folders=(engine menu game cardbattle partymenu gorsin brevant)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A tree with every checked folder, each holding a source the check accepts.
fresh() {
  local d
  rm -rf "$work/tree"
  for d in "${folders[@]}"; do
    mkdir -p "$work/tree/$d/sub"
    printf '#include "platform/clock.h"\nuint32_t Now() { return plat::TickCount(); }  // not time()\n' \
      >"$work/tree/$d/sub/ok.cpp"
  done
}

expect() {
  local want=$1 what=$2 out rc
  out=$(bash "$check" "$work/tree" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ "$rc" -ne 0 ]; then
    echo "FAIL: $what: the check refused a clean tree: $out"
    failed=1
  elif [ "$want" != pass ] && { [ "$rc" -eq 0 ] || ! grep -q -- "$want" <<<"$out"; }; then
    echo "FAIL: $what: the check passed or did not name $want (exit $rc): $out"
    failed=1
  fi
}

fresh
expect pass "clean tree"
uses=('auto t = std::chrono::steady_clock::now();' 'int r = rand();' 'FILE* f = fopen("x", "rb");'
      '#include <SDL.h>' 'SDL_Delay(1);' 'long s = time(nullptr);')
for d in "${folders[@]}"; do
  for use in "${uses[@]}"; do
    fresh
    printf '%s\n' "$use" >"$work/tree/$d/sub/bad.h"
    expect "$d/sub/bad.h" "$use in $d"
  done
done
for d in "${folders[@]}"; do
  fresh
  rm -rf "${work:?}/tree/$d"
  expect "no folder $d" "$d missing"
done
[ "$failed" -eq 0 ] && echo "the check fails on each planted use and each missing folder"
exit "$failed"

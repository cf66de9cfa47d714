#!/usr/bin/env bash
# Game and battle sources reach the clock, the random generator, files and the window only through
# the platform layer, so the headless back end controls all of them. This fails on any direct use
# in the program's layers, the program itself and the battle library, and when one of those
# folders is missing (a folder renamed must be renamed here too, not left unchecked).
#   check_clock_and_io.sh [ROOT]
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || exit 1
folders=(engine menu game cardbattle partymenu gorsin brevant)
for d in "${folders[@]}"; do
  if [ ! -d "$d" ]; then
    echo "no folder $d in $root: nothing there to check"
    exit 1
  fi
done
pattern='(#include[[:space:]]*[<"]SDL|\bSDL_[A-Za-z]|std::chrono|\b(std::)?(time|rand|srand|fopen|clock|gettimeofday|clock_gettime)[[:space:]]*\()'
hits=$(grep -rnE "$pattern" "${folders[@]}" --include='*.cpp' --include='*.h' | grep -vE '//.*\b(time|rand|fopen)\b' || true)
if [ -n "$hits" ]; then
  echo "Direct use of the clock, the generator, files or SDL outside the platform layer:"
  echo "$hits"
  exit 1
fi
echo "no direct use found"

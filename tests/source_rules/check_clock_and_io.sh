#!/usr/bin/env bash
# Game and battle sources reach the clock, the random generator, files and the window only through
# the platform layer, so the headless back end controls all of them. This fails on any direct use.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
folders=()
for d in engine menu game cardbattle partymenu program; do
  [ -d "$d" ] && folders+=("$d")
done
[ ${#folders[@]} -eq 0 ] && exit 0
pattern='(#include[[:space:]]*[<"]SDL|\bSDL_[A-Za-z]|std::chrono|\b(std::)?(time|rand|srand|fopen|clock|gettimeofday|clock_gettime)[[:space:]]*\()'
hits=$(grep -rnE "$pattern" "${folders[@]}" --include='*.cpp' --include='*.h' | grep -vE '//.*\b(time|rand|fopen)\b' || true)
if [ -n "$hits" ]; then
  echo "Direct use of the clock, the generator, files or SDL outside the platform layer:"
  echo "$hits"
  exit 1
fi
echo "no direct use found"

#!/usr/bin/env bash
# Builds the fuzz targets (every executable named *_fuzz) with clang, libFuzzer and the address
# and undefined-behaviour sanitizers, and runs each for a short fixed time on a fixed seed.
#   scripts/fuzz.sh [seconds-per-target]        (default 20)
# Exits non-zero when a target finds a crash, a leak or undefined behaviour; the input that did
# it is left in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
dir=build-fuzz
jobs=${GORSIN_JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DGORSIN_FUZZ=ON -DGORSIN_SANITIZE=ON -DGORSIN_BENCH=OFF >/dev/null
targets=$(ninja -C "$dir" -t targets all | sed -n 's/^\(bin\/[A-Za-z0-9_]*_fuzz\): .*/\1/p' | sort -u)
if [ -z "$targets" ]; then
  echo "fuzz: no fuzz targets configured" >&2
  exit 1
fi
cmake --build "$dir" -j "$jobs" --target $(for t in $targets; do basename "$t"; done)

mkdir -p "$dir/findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in $targets; do
  name=$(basename "$t")
  echo "== $name: ${seconds} s, seed 1 =="
  GORSIN_BACKEND=headless "$dir/$t" -seed=1 -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/$name-" 2>&1 | tail -n 12
  # tail hides the target's exit status: take it from the pipe.
  rc=${PIPESTATUS[0]}
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $name failed (exit $rc); inputs in $dir/findings/" >&2
    exit 1
  fi
done

#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: once plainly, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600
}

echo "== plain build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== sanitizer build =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DGORSIN_SANITIZE=ON -DGORSIN_BENCH=OFF

echo "== the macro and map fuzz targets (clang, sanitized, short runs) =="
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGORSIN_SANITIZE=ON -DGORSIN_FUZZ=ON -DGORSIN_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target game_macro_fuzz game_maps_fuzz
ctest --test-dir build-fuzz -R '^game_(macro|maps)_fuzz_short$' --output-on-failure --timeout 600

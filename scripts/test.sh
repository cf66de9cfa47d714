#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: once plainly (GCC), once under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang); then runs each fuzz target, built in the
# sanitizer build's folder, for a short fixed time on a fixed seed (scripts/fuzz.sh). Exits
# non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ci_phase.sh

ci_phase setup bash scripts/setup.sh
jobs=$(nproc)

build_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_suite() {
  local name=$1 dir=$2; shift 2
  ci_phase "$name-build" build_suite "$dir" "$@"
  # The fuzz targets' short runs (label fuzz) need their corpora: scripts/fuzz.sh runs them.
  ci_phase "$name-tests" ctest --test-dir "$dir" -j "$jobs" -LE fuzz --output-on-failure --timeout 600
}

echo "== plain build =="
run_suite plain build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== sanitizer build =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# With clang, at -O1 as the sanitizers' own guide advises: the same checks, and the long
# end-to-end runs (the demo played under the sanitizers) take a fraction of the time they take
# unoptimised. Line tables only: what the sanitizers' reports print from. GORSIN_FUZZ adds
# libFuzzer's coverage instrumentation to every object, so the fuzz targets are built here from
# the same objects as the tests (cmake/fuzz.cmake), not in a third build of their own.
run_suite sanitizer build-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -O1" "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -O1" \
  -DGORSIN_SANITIZE=ON -DGORSIN_FUZZ=ON -DGORSIN_BENCH=OFF

echo "== fuzz targets =="
GORSIN_FUZZ_DIR=build-asan bash scripts/fuzz.sh 10

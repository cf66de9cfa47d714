#!/usr/bin/env bash
# Builds the fuzz targets (cmake/fuzz.cmake: clang, libFuzzer, the address and undefined-behaviour
# sanitizers, every library a target links instrumented) with their seed corpora; runs each
# target's short test (a fixed count of inputs on a fixed seed, the same every time) and stops
# when one fails; then runs each target for a fixed time on a fixed seed over a copy of its corpus,
# as many at once as there are cores. The targets are those the configure lists in
# <build>/fuzz-targets.
#   scripts/fuzz.sh [seconds-per-target]        (default 20)
# The build folder is build-fuzz/, configured here (-O2); GORSIN_FUZZ_DIR names instead a folder
# already configured with GORSIN_FUZZ (scripts/test.sh's sanitizer build, whose tests were built
# with the same instrumentation), which is only brought up to date.
# Prints one line per target, comparable run to run: the edges its run reached (cov), its features
# (ft), the inputs in its corpus at the end and at the start, and the inputs it ran. Exits non-zero
# when a target finds a crash, a leak, undefined behaviour or an input slower than its timeout,
# after printing the reproducer's path. Each run keeps what it found in <build>/fuzz-runs/NAME/:
# the grown corpus in corpus/, reproducers in findings/, libFuzzer's output in log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ci_phase.sh

seconds=${1:-20}
dir=${GORSIN_FUZZ_DIR:-build-fuzz}
jobs=${GORSIN_JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi

# Its own folder, at -O2 with line tables only (what the sanitizers' and libFuzzer's reports print from).
configure_fuzz() {
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    -DGORSIN_FUZZ=ON -DGORSIN_SANITIZE=ON -DGORSIN_BENCH=OFF >/dev/null
}
build_fuzz() {
  if [ -n "${GORSIN_FUZZ_DIR:-}" ]; then
    if ! grep -q '^GORSIN_FUZZ:BOOL=ON' "$dir/CMakeCache.txt" 2>/dev/null; then
      echo "fuzz: $dir is not a build folder configured with GORSIN_FUZZ=ON" >&2
      exit 1
    fi
  else
    configure_fuzz
  fi
  targets=$(sort "$dir/fuzz-targets" 2>/dev/null || true)
  if [ -z "$targets" ]; then
    echo "fuzz: no fuzz targets configured" >&2
    exit 1
  fi
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$jobs" --target $targets fuzz_corpora
}
ci_phase fuzz-build build_fuzz

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export GORSIN_BACKEND=headless
# The short runs are the tests labelled fuzz, one a target.
run_short() {
  if ! ctest --test-dir "$dir" -j "$jobs" -L '^fuzz$' --output-on-failure >"$dir/fuzz-short.log" 2>&1; then
    grep -aE 'tests passed|Failed|\*\*\*' "$dir/fuzz-short.log" >&2 || true
    echo "fuzz: a short run failed; ctest's output: $dir/fuzz-short.log" >&2
    return 1
  fi
  echo "fuzz: $(grep -aE 'tests passed' "$dir/fuzz-short.log")"
}
ci_phase fuzz-short run_short


run_one() {
  local name=$1 work="$dir/fuzz-runs/$1"
  rm -rf "$work"
  mkdir -p "$work/findings"
  cp -r "$dir/fuzz-corpus/$name/seeds" "$work/corpus"
  local rc=0
  # shellcheck disable=SC2046
  "$dir/bin/$name" -seed=1 -max_total_time="$seconds" $(cat "$dir/fuzz-corpus/$name/options") \
    -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" >"$work/log" 2>&1 || rc=$?
  echo "$rc" >"$work/rc"
}

# As many runs at once as there are cores; the lines come in the targets' order.
run_all() {
  local running=0 name
  for name in $targets; do
    run_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
  done
  wait
}
ci_phase fuzz-runs run_all

failed=0
for name in $targets; do
  work="$dir/fuzz-runs/$name"
  rc=$(cat "$work/rc")
  status=$(grep -aE '^#[0-9]+.*cov: ' "$work/log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$work/log" | tail -n 1)
  seeds=$(ls "$dir/fuzz-corpus/$name/seeds" | wc -l)
  printf 'fuzz: %-32s cov %5s  ft %6s  corpus %5s (from %s seeds)  runs %8s  in %s s\n' \
    "$name" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$seeds" "${runs:-?}" "$seconds"
  if [ "$rc" -ne 0 ]; then
    failed=1
    echo "fuzz: $name failed (exit $rc); libFuzzer's output: $work/log" >&2
    grep -aE 'ERROR|SUMMARY|runtime error|timeout|leak' "$work/log" | head -n 5 >&2 || true
    reproducer=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$work/log" | tail -n 1)
    echo "fuzz: reproducer: ${reproducer:-none written} (run: $dir/bin/$name ${reproducer:-FILE})" >&2
  fi
done
exit "$failed"

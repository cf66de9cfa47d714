#!/usr/bin/env bash
# Every test is registered through cmake/test_names.cmake (gorsin_discover_tests, gorsin_add_test),
# so that its name begins with its folder's path below tests/: no CMake file of the project calls
# add_test or gtest_discover_tests itself. Prints each call found and fails.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
found=$(grep -rnE --include=CMakeLists.txt --include='*.cmake' '(^|[^_a-z])(add_test|gtest_discover_tests|gtest_add_tests)[[:space:]]*\(' \
  CMakeLists.txt cmake tests tools bench 2>/dev/null | grep -v '^cmake/test_names\.cmake:')
if [ -n "$found" ]; then
  echo "tests registered without their folder's prefix (use gorsin_discover_tests or gorsin_add_test):"
  echo "$found"
  exit 1
fi

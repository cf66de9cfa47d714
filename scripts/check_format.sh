#!/usr/bin/env bash
# Checks that C and C++ files follow .clang-format: every tracked one, or with a revision the ones
# changed since it (scripts/check_format.sh main). Prints each file that differs and how to mend it;
# exits non-zero when one does. Hand-aligned tables sit between "// clang-format off" and "on".
set -euo pipefail
cd "$(dirname "$0")/.."
if (($#)); then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$1" -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
else
  mapfile -t files < <(git ls-files -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
fi
((${#files[@]})) || exit 0
# One clang-format a batch of files, the batches run side by side; each file that differs is named
# in its "code should be clang-formatted" diagnostics.
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 64 -P "$(nproc)" clang-format --dry-run -Werror 2>&1 || true)
mapfile -t bad < <(grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u)
if ((${#bad[@]})) || grep -q . <<<"$report"; then
  ((${#bad[@]})) && printf 'not formatted: %s\n' "${bad[@]}" >&2
  ((${#bad[@]})) || printf '%s\n' "$report" >&2
  echo "mend with: clang-format -i ${bad[*]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format"

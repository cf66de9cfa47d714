#!/usr/bin/env bash
# Times the CI as it runs on a cold machine with few cores: a fresh clone of this repository's
# HEAD (or of the commit given) in a temporary folder, an empty compiler cache of its own
# (CCACHE_DIR in that folder; the user's cache is neither read nor touched), and `.ci/run` held to
# the given cores with taskset. Prints each phase's wall time and CPU time (user + system, the
# figure that load from other work on the machine stretches least), then the totals.
#   scripts/ci_time.sh [commit] [cores]        (defaults: HEAD, 0,1; GORSIN_CI_CORES too)
# The clone and its builds are removed at the end unless GORSIN_CI_KEEP=1.
set -euo pipefail
cd "$(dirname "$0")/.."

commit=${1:-HEAD}
cores=${2:-${GORSIN_CI_CORES:-0,1}}
sha=$(git rev-parse --verify "$commit^{commit}")
work=$(mktemp -d "${TMPDIR:-/tmp}/ci-time.XXXXXX")
if [ "${GORSIN_CI_KEEP:-0}" != 1 ]; then
  trap 'rm -rf "$work"' EXIT
fi

git clone -q --no-checkout "$PWD" "$work/src"
git -C "$work/src" checkout -q "$sha"
mkdir -p "$work/ccache"
times=$work/times
: >"$times"

echo "ci_time: $sha on cores $cores, clone and cache in $work" >&2
start=$(date +%s.%N)
rc=0
(cd "$work/src" && CI=true CCACHE_DIR=$work/ccache GORSIN_CI_TIMES=$times \
  taskset -c "$cores" bash .ci/run) >"$work/log" 2>&1 || rc=$?
end=$(date +%s.%N)
[ "$rc" -eq 0 ] || tail -n 40 "$work/log" >&2

awk -v s="$start" -v e="$end" -v rc="$rc" '
  { printf "%-16s wall %7.1f s   cpu %8.1f s (user %8.1f, sys %7.1f)\n", $1, $2, $3 + $4, $3, $4
    w += $2; u += $3; y += $4 }
  END { printf "%-16s wall %7.1f s   cpu %8.1f s (user %8.1f, sys %7.1f)\n", "phases", w, u + y, u, y
        printf "%-16s wall %7.1f s = %.1f min, exit %d\n", "whole run", e - s, (e - s) / 60, rc }' "$times"
exit "$rc"

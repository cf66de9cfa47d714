#!/usr/bin/env bash
# Fails when an object file of the tests, the tools or the benchmarks defines a symbol that a
# production library defines too: such a test would run its own copy in place of the real code.
#   check_symbols.sh <list file> <nm>
# The list file (written when the project is configured) holds lines "prod <static library or
# objects>", "prodso <shared library>" and "test <objects>", several files joined with "|".
set -euo pipefail
list=$1
nm=${2:-nm}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files of each kind, one a line.
: >"$work/prod.files"
: >"$work/prodso.files"
: >"$work/test.files"
while read -r kind files; do
  tr '|' '\n' <<<"$files" | sed '/^$/d' >>"$work/$kind.files"
done <"$list"
while read -r f; do
  [ -e "$f" ] || { echo "missing: $f"; exit 1; }
done < <(cat "$work"/*.files)

# The strong global definitions (code, data, read-only data, bss) as "file symbol" lines.
defined() { xargs -r -d '\n' "$nm" -A --defined-only -g -P "$@" 2>/dev/null | awk '$3 ~ /^[TDBR]$/ { sub(/:$/, "", $1); print $1, $2 }'; }
{
  defined <"$work/prod.files"
  defined -D <"$work/prodso.files"
} | cut -d' ' -f2 >"$work/prod"
defined <"$work/test.files" >"$work/tests"
sort -u -o "$work/prod" "$work/prod"
objects=$(wc -l <"$work/test.files")
if [ ! -s "$work/prod" ] || [ "$objects" -eq 0 ]; then
  echo "nothing to compare"
  exit 1
fi
# Lines of the tests whose symbol (second field) is a production symbol.
overlap=$(awk 'NR == FNR { prod[$1] = 1; next } ($2 in prod)' "$work/prod" "$work/tests")
if [ -n "$overlap" ]; then
  echo "test code defines symbols of the production libraries:"
  echo "$overlap"
  exit 1
fi
echo "$objects test objects, $(wc -l <"$work/prod") production symbols: no symbol defined twice"

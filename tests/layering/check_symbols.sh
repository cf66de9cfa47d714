#!/usr/bin/env bash
# Two rules of the symbols the objects define and use:
#   - no object file of the tests, the tools or the benchmarks defines a symbol that a production
#     library defines too (such a test would run its own copy in place of the real code);
#   - no static production library of a layer leaves undefined a symbol that only a library of a
#     layer above it defines (a call upward that links only because the program links both; it
#     goes through a hook instead).
#   check_symbols.sh <list file> <nm>
# The list file (written when the project is configured) holds lines "<kind> <layer> <files>":
# kind "prod" (a static library or objects), "prodso" (a shared library) or "test" (objects), the
# layer number (-1: none), several files joined with "|".
set -euo pipefail
list=$1
nm=${2:-nm}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files, one "kind layer file" a line.
while read -r kind layer files; do
  tr '|' '\n' <<<"$files" | sed '/^$/d' | sed "s|^|$kind $layer |"
done <"$list" >"$work/files"
while read -r kind layer f; do
  [ -e "$f" ] || { echo "missing: $f"; exit 1; }
done <"$work/files"
files_of() { awk -v k="$1" '$1 == k { print $3 }' "$work/files"; }

# Strong global definitions (code, data, read-only data, bss) or undefined uses, as "file symbol".
symbols() {
  xargs -r -d '\n' "$nm" -A -g -P "$@" 2>/dev/null | awk -v want="$WANT" '
    { sub(/:$/, "", $1) }
    want == "defined" && $3 ~ /^[TDBR]$/ { print $1, $2 }
    want == "undefined" && $3 == "U" { print $1, $2 }'
}
WANT=defined
{ files_of prod | symbols; files_of prodso | symbols -D; } >"$work/prod.def"
files_of test | symbols >"$work/test.def"
WANT=undefined
files_of prod | symbols >"$work/prod.undef"
tests=$(files_of test | wc -l)
if [ ! -s "$work/prod.def" ] || [ "$tests" -eq 0 ]; then
  echo "nothing to compare"
  exit 1
fi

status=0
overlap=$(awk 'NR == FNR { prod[$2] = 1; next } ($2 in prod)' "$work/prod.def" "$work/test.def")
if [ -n "$overlap" ]; then
  echo "test code defines symbols of the production libraries:"
  echo "$overlap"
  status=1
fi

# The layer of each production file (archive members are named "library[member]" by nm -A).
upward=$(awk '
  FILENAME == ARGV[1] { if ($1 != "test") layer[$3] = $2; next }
  { file = $1; sub(/\[.*$/, "", file); lay = (file in layer) ? layer[file] : -1 }
  FILENAME == ARGV[2] { if (lay >= 0 && (!($2 in lowest) || lay < lowest[$2])) lowest[$2] = lay; next }
  lay >= 0 && ($2 in lowest) && lowest[$2] > lay { print $1 " uses " $2 ", defined only in layer " lowest[$2] }
' "$work/files" "$work/prod.def" "$work/prod.undef")
if [ -n "$upward" ]; then
  echo "production code uses symbols that only a layer above defines:"
  echo "$upward"
  status=1
fi
[ $status -eq 0 ] && echo "$tests test objects, $(cut -d" " -f2 "$work/prod.def" | sort -u | wc -l) production symbols: no symbol defined twice, none reached upward"
exit $status

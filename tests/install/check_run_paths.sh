#!/usr/bin/env bash
# check_run_paths.sh FOLDER...
# Checks the run paths (RUNPATH and RPATH) of every program and shared library below each FOLDER:
# each entry must be absolute or begin with $ORIGIN. An empty entry, as a padded RPATH leaves
# ("$ORIGIN:::"), or a relative one names the current folder or a folder below it, so a library
# lying in the folder the program was started in (a data folder, say) would be loaded.
set -euo pipefail
bad=0 checked=0
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" = "7f454c46" ] || continue
  type=$(readelf -h "$file" 2>/dev/null | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p')
  [ "$type" = EXEC ] || [ "$type" = DYN ] || continue
  checked=$((checked + 1))
  while IFS= read -r paths; do
    # An empty list is one empty entry; a trailing ':' one more.
    IFS=: read -r -a entries <<<"$paths:"
    [ -n "$paths" ] || entries=("")
    for entry in "${entries[@]}"; do
      case $entry in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *)
          echo "run paths: $file: the entry '$entry' of '$paths' is empty or relative" >&2
          bad=$((bad + 1))
          ;;
      esac
    done
  done < <(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)
[ "$checked" -gt 0 ] || { echo "run paths: no program or library below $*" >&2; exit 1; }
[ "$bad" -eq 0 ] || exit 1
echo "run paths: $checked programs and libraries, every entry absolute or from \$ORIGIN"

#!/usr/bin/env bash
# The layers include one way, as they link: a source includes headers of its own layer and of the
# layers below it (platform <- engine <- menu <- game <- cardbattle, partymenu <- the program).
# The program's own files (game/main.cpp, game/program_hooks.*, game/program/) may include any
# layer. The battle library's interface (program/brevant/) is a library the program links, so the
# game, the card battle and the party menus may call it.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
layers=()
for d in engine menu game cardbattle partymenu; do
  [ -d "$d" ] && layers+=("$d")
done
[ ${#layers[@]} -eq 0 ] && exit 0
grep -rnE '#include[[:space:]]*"[^/"]+/' "${layers[@]}" --include='*.cpp' --include='*.h' | awk '
  BEGIN {
    # The folders a layer may include from.
    allowed["engine"] = " engine platform "
    allowed["menu"] = " menu engine platform "
    allowed["game"] = " game menu engine platform program "
    allowed["cardbattle"] = " cardbattle game menu engine platform program "
    allowed["partymenu"] = " partymenu cardbattle game menu engine platform program "
  }
  {
    file = $0; sub(/:.*/, "", file)
    if (file == "game/main.cpp" || file ~ /^game\/program_hooks\./ || file ~ /^game\/program\//) next
    layer = file; sub(/\/.*/, "", layer)
    target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
    if (index(allowed[layer], " " target " ") == 0) {
      if (!bad++) print "Includes from a layer above:"
      print
    }
  }
  END {
    if (bad) exit 1
    print "every include goes to the same layer or one below"
  }'

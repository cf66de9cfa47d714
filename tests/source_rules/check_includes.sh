#!/usr/bin/env bash
# The layers include one way, as they link: a source includes headers of its own layer and of the
# layers below it (platform <- engine <- menu <- game <- cardbattle, partymenu <- the program).
# The program's own files (game/main.cpp, game/program_hooks.*, game/program/) may include any
# layer. The battle library's interface (program/brevant/) is a library the program links, so the
# game, the card battle and the party menus may call it.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

# The folders a layer's sources may include from.
declare -A allowed=(
  [engine]="engine platform"
  [menu]="menu engine platform"
  [game]="game menu engine platform program"
  [cardbattle]="cardbattle game menu engine platform program"
  [partymenu]="partymenu cardbattle game menu engine platform program"
)
status=0
for layer in engine menu game cardbattle partymenu; do
  [ -d "$layer" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    case "$file" in game/main.cpp | game/program_hooks.* | game/program/*) continue ;; esac
    target=$(sed -E 's/.*#include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$hit")
    ok=0
    for a in ${allowed[$layer]}; do [ "$target" = "$a" ] && ok=1; done
    if [ $ok -eq 0 ]; then
      [ $status -eq 0 ] && echo "Includes from a layer above:"
      echo "$hit"
      status=1
    fi
  done < <(grep -rnE '#include[[:space:]]*"[^/"]+/' "$layer" --include='*.cpp' --include='*.h')
done
[ $status -eq 0 ] && echo "every include goes to the same layer or one below"
exit $status

#!/usr/bin/env bash
# The layers include one way, as they link: a source includes headers of its own layer and of the
# layers below it (bytes <- platform <- engine <- menu <- game <- cardbattle, partymenu <- the
# program; the byte vocabulary, bytes/, includes nothing of the project).
# The program's own files (gorsin/) may include any layer. The battle library's interface
# (brevant/brevant.h) is a library the program links, so the game, the card battle and the party
# menus may call it, and no other header of the battle library but the bag's limits
# (brevant/bag_limits.h, constants only), which the party menus' shop and smithing keep to. The
# battle library's layers (brevant/engine <- units <- ui <- battle <- driver) include their own
# chain, the common engine routines (engine/common/), the platform layer, the byte vocabulary and
# the bag's limits.
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
layers=()
for d in bytes engine menu game cardbattle partymenu brevant; do
  [ -d "$d" ] && layers+=("$d")
done
[ ${#layers[@]} -eq 0 ] && exit 0
grep -rnE '#include[[:space:]]*"[^/"]+/' "${layers[@]}" --include='*.cpp' --include='*.h' | awk '
  BEGIN {
    # The folders a layer may include from.
    allowed["bytes"] = " bytes "
    allowed["engine"] = " engine platform bytes "
    allowed["menu"] = " menu engine platform bytes "
    allowed["game"] = " game menu engine platform bytes brevant/brevant.h "
    allowed["cardbattle"] = " cardbattle game menu engine platform bytes brevant/brevant.h "
    allowed["partymenu"] = " partymenu cardbattle game menu engine platform bytes brevant/brevant.h brevant/bag_limits.h "
    chain = "engine units ui battle driver"
    n = split(chain, step, " ")
    below = " bytes platform engine/common brevant/bag_limits.h "
    for (i = 1; i <= n; i++) {
      below = below "brevant/" step[i] " "
      allowed["brevant/" step[i]] = below
    }
    allowed["brevant"] = below " brevant/brevant.h "
    # The driver holds the bodies of the exported members and fills the records they hand out, and
    # writes its save file by the name the program also knows (brevant/save_file_name.h).
    allowed["brevant/driver"] = allowed["brevant/driver"] " brevant/brevant.h brevant/save_file_name.h "
  }
  {
    file = $0; sub(/:.*/, "", file)
    layer = file; sub(/\/.*/, "", layer)
    if (layer == "brevant" && file ~ /^brevant\/[^\/]+\//) {
      layer = file; sub(/^brevant\//, "", layer); sub(/\/.*/, "", layer); layer = "brevant/" layer
    }
    path = $0; sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
    top = path; sub(/\/.*/, "", top)
    second = path; sub(/^[^\/]*\//, "", second); sub(/\/.*/, "", second)
    ok = 0
    if (index(allowed[layer], " " path " ")) ok = 1
    else if (top == "brevant" || top == "engine" && index(allowed[layer], " engine/common ")) {
      if (index(allowed[layer], " " top "/" second " ")) ok = 1
    } else if (index(allowed[layer], " " top " ")) ok = 1
    if (!ok) {
      if (!bad++) print "Includes from a layer above:"
      print
    }
  }
  END {
    if (bad) exit 1
    print "every include goes to the same layer or one below"
  }'

#!/usr/bin/env bash
# Fails when a folder of the engine or the game library includes one listed after it: each
# folder may use only those before it; folders of one rank may include each other, and the ranks
# list below says why each shared rank's folders do.
# With a directory argument it checks that tree instead of this checkout.
# One awk process reads every file: a process per include made this take minutes.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# One rank a folder; equal ranks may include each other. Shared ranks:
# engine 7, window and actions: one library; the window hands input and page changes to the
#   dispatcher, the history and the page jump, which draw through the main window.
# game 2, world, simulation, body, features and objects: the registry owns, steps and saves the
#   ecosystem, the fruit and the fuses; the ecosystem finds its neighbours in the registry, reads
#   the player and drives vents and lungs; the body reads cels and plants; machines and objects
#   act on the player, the ecosystem and each other.
ranks="
  engine/base=1 engine/link=2 engine/display=3 engine/pages=4 engine/media=5
  engine/objects=6 engine/window=7 engine/actions=7 engine/effects=8
  engine/session=9 engine/control=10 engine/console=11 engine/app=12
  game/core=1 game/world=2 game/simulation=2 game/body=2 game/features=2
  game/objects=2 game/content=3 game/story=4 game/events=5
"

find "$root/engine" "$root/game" \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort |
  awk -v root="$root" -v ranks="$ranks" '
    BEGIN {
      n = split(ranks, pairs, /[[:space:]]+/)
      for (i = 1; i <= n; i++) {
        if (split(pairs[i], kv, "=") == 2) rank[kv[1]] = kv[2] + 0
      }
      status = 0
    }
    {
      file = $0
      rel = substr(file, length(root) + 2)
      split(rel, part, "/")
      from = part[1] "/" part[2]
      if (!(from in rank)) next
      while ((getline line < file) > 0) {
        if (line !~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*"(engine|game)\//) continue
        inc = line
        sub(/^[^"]*"/, "", inc)
        sub(/".*$/, "", inc)
        split(inc, to_part, "/")
        if (to_part[1] != part[1]) continue
        to = to_part[1] "/" to_part[2]
        if (!(to in rank)) {
          printf "check_layers: %s includes %s, which lies in no known folder\n", rel, inc > "/dev/stderr"
          status = 1
        } else if (rank[to] > rank[from]) {
          printf "check_layers: %s includes %s: %s may not use %s, which comes after it\n", rel, inc, from, to > "/dev/stderr"
          status = 1
        }
      }
      close(file)
    }
    END {
      if (status == 0) print "check_layers: every include goes to an earlier folder"
      exit status
    }
  '

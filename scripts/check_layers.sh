#!/usr/bin/env bash
# Fails when a folder of the engine or the game library includes one listed after it: each
# folder may use only those before it (window and actions are one library and may include each
# other; the game's simulation, body, features and objects call each other as the world needs).
# With a directory argument it checks that tree instead of this checkout.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# One rank a folder; equal ranks may include each other.
declare -A rank=(
  [engine/base]=1 [engine/link]=2 [engine/display]=3 [engine/pages]=4 [engine/media]=5
  [engine/objects]=6 [engine/window]=7 [engine/actions]=7 [engine/effects]=8
  [engine/session]=9 [engine/control]=10 [engine/console]=11 [engine/app]=12
  [game/core]=1 [game/world]=2 [game/simulation]=3 [game/body]=3 [game/features]=3
  [game/objects]=3 [game/content]=4 [game/story]=5 [game/events]=6
)

status=0
while IFS= read -r file; do
  rel=${file#"$root"/}
  from=$(cut -d/ -f1-2 <<<"$rel")
  [ -n "${rank[$from]:-}" ] || continue
  while IFS= read -r inc; do
    to=$(cut -d/ -f1-2 <<<"$inc")
    [ "$(cut -d/ -f1 <<<"$to")" = "$(cut -d/ -f1 <<<"$from")" ] || continue
    if [ -z "${rank[$to]:-}" ]; then
      echo "check_layers: $rel includes $inc, which lies in no known folder" >&2
      status=1
    elif [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
      echo "check_layers: $rel includes $inc: $from may not use $to, which comes after it" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(\(engine\|game\)\/[^"]*\)".*/\1/p' "$file")
done < <(find "$root/engine" "$root/game" -name '*.h' -o -name '*.cpp' | sort)
if [ "$status" -eq 0 ]; then echo "check_layers: every include goes to an earlier folder"; fi
exit "$status"

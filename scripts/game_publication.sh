#!/usr/bin/env bash
# Writes the game publication into <dir>/publication, its settings file <dir>/settings and the
# fresh game <dir>/newgame.sav with the tools in <bin> (make_game, save_new_game and the shared
# libraries beside them they draw with: the game library, the platform's), unless what is there
# was written whole by these same tools at this same place: then it is left as it is, so that a
# start after the first opens at once. Nothing else in <dir> (the player's saved games) is
# touched. <font> is the font make_game draws with, its own default when not given.
# usage: bash scripts/game_publication.sh <bin> <dir> [<font>]
set -euo pipefail
if [ $# -ne 2 ] && [ $# -ne 3 ]; then
  echo "usage: bash scripts/game_publication.sh <bin> <dir> [<font>]" >&2
  exit 2
fi
bin=$1
dir=$2
stamp="$dir/publication.stamp"

# The font make_game draws every word of the pages with (its own default named here, so that it
# is the one hashed); the publication carries it too, under the names of the library's fonts.
font=${3:-/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf}

# The tools' content: a rebuilt tool or library that draws differently writes the publication
# again. Every shared library beside the tools counts: make_game draws its text through the
# platform's, and the game library names what it writes. So does the font: a font package
# updated since draws the words otherwise.
tools_hash() {
  local libraries=()
  shopt -s nullglob
  libraries=("$bin"/*.so)
  shopt -u nullglob
  cat "$bin/make_game" "$bin/save_new_game" "${libraries[@]}" "$font" | sha256sum | cut -d' ' -f1
}
# Where the publication is: the settings name it by its absolute path, so a folder moved since
# has settings that point elsewhere and the engine would ask for its disc.
place() {
  echo "at $(cd "$dir" 2>/dev/null && pwd -P)/publication"
}
# Every file written, with its size, one a line, sorted; the engine's log beside the pages
# (written by save_new_game and by every start) is no part of it.
listing() {
  (cd "$dir" && find publication settings newgame.sav -type f ! -path publication/ENGINE.LOG \
    -printf '%s %p\n' 2>/dev/null || true) | LC_ALL=C sort
}

# The stamp holds the tools' hash, the place written at, then the listing of what they wrote.
# It is written last, so a write cut short leaves none; a file missing or of another size since
# (files added beside them do not count) has the publication written again.
up_to_date() {
  [ -f "$stamp" ] || return 1
  [ "$(head -n 1 "$stamp")" = "$1" ] || return 1
  [ "$(sed -n 2p "$stamp")" = "$(place)" ] || return 1
  local missing
  missing=$(LC_ALL=C comm -23 <(tail -n +3 "$stamp") <(listing))
  [ -z "$missing" ] && [ "$(wc -l < "$stamp")" -gt 2 ]
}

hash=$(tools_hash)
if up_to_date "$hash"; then
  echo "game publication in $dir/publication is up to date"
  exit 0
fi
mkdir -p "$dir"
rm -f "$stamp"
rm -rf "$dir/publication"
"$bin/make_game" "$dir/publication" --settings "$dir/settings" --font "$font"
"$bin/save_new_game" "$dir/settings" "$dir"
{
  echo "$hash"
  place
  listing
} > "$stamp.new"
mv "$stamp.new" "$stamp"

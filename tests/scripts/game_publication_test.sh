#!/usr/bin/env bash
# scripts/game_publication.sh with stand-in tools that count their runs: the publication is
# written at the first start, left alone at the next, and written again when a tool or a library
# beside them changed, the folder moved, a file it wrote went missing or changed size, the last
# write was cut short or the font they draw with changed; the player's saved games stay.
# usage: game_publication_test.sh <source directory>
set -euo pipefail
script="$1/scripts/game_publication.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin="$work/bin"
dir="$work/game"
mkdir -p "$bin"

# make_game writes two files and the settings; with CUT set it stops after the first. The
# engine's log in the publication grows with every run of the engine, save_new_game's first.
cat > "$bin/make_game" <<'TOOL'
#!/usr/bin/env bash
set -e
echo "run with $5" >> "$(dirname "$0")/runs"
mkdir -p "$1/PAGES"
echo pages > "$1/PAGES.DAT"
[ -z "${CUT:-}" ] || exit 1
echo objects > "$1/PAGES/OBJECTS.DAT"
echo settings > "$3"
TOOL
cat > "$bin/save_new_game" <<'TOOL'
#!/usr/bin/env bash
echo started >> "$2/publication/ENGINE.LOG"
echo game > "$2/newgame.sav"
TOOL
chmod +x "$bin/make_game" "$bin/save_new_game"
echo library > "$bin/libvivagame.so"
echo platform > "$bin/libvivplatform.so"
font="$work/font.ttf"
echo glyphs > "$font"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
runs() { [ -f "$bin/runs" ] && wc -l < "$bin/runs" || echo 0; }
start() { bash "$script" "$bin" "$dir" "$font" > /dev/null; }
expect_runs() { [ "$(runs)" -eq "$1" ] || fail "$2: make_game ran $(runs) times, not $1"; }

start
expect_runs 1 "the first start"
[ -f "$dir/publication/PAGES/OBJECTS.DAT" ] && [ -f "$dir/newgame.sav" ] || fail "nothing written"

# The engine's log growing in the publication and a saved game beside it change nothing.
echo "started again" >> "$dir/publication/ENGINE.LOG"
echo saved > "$dir/game1.sav"
start
expect_runs 1 "a second start"

echo rebuilt >> "$bin/libvivagame.so"
start
expect_runs 2 "a start after the library changed"
[ -f "$dir/game1.sav" ] || fail "the saved game is gone"

# make_game draws its text through the platform's library.
echo rebuilt >> "$bin/libvivplatform.so"
start
expect_runs 3 "a start after the platform's library changed"

# The folder moved: the settings name the old place.
mv "$dir" "$work/moved"
dir="$work/moved"
start
expect_runs 4 "a start after the folder moved"
start
expect_runs 4 "a start after that in the moved folder"
[ "$(cat "$dir/game1.sav")" = saved ] || fail "the saved game did not move with the folder"

rm "$dir/publication/PAGES/OBJECTS.DAT"
start
expect_runs 5 "a start after a file went missing"

echo longer >> "$dir/publication/PAGES.DAT"
start
expect_runs 6 "a start after a file changed size"

rm "$dir/settings"
start
expect_runs 7 "a start without the settings"

echo rebuilt again >> "$bin/libvivagame.so"
if CUT=1 bash "$script" "$bin" "$dir" "$font" > /dev/null 2>&1; then fail "a cut write succeeded"; fi
expect_runs 8 "the cut write"
start
expect_runs 9 "a start after a cut write"
start
expect_runs 9 "a start after that"
[ "$(cat "$dir/game1.sav")" = saved ] || fail "the saved game changed"

# Every word on the pages is drawn with the font, which make_game is given.
echo "other glyphs" >> "$font"
start
expect_runs 10 "a start after the font changed"
[ "$(tail -n 1 "$bin/runs")" = "run with $font" ] || fail "make_game drew with: $(tail -n 1 "$bin/runs")"
start
expect_runs 10 "a start after that"
echo "game_publication.sh: all cases pass"

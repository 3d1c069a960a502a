#!/usr/bin/env bash
# Installs what is missing, builds the engine and the game library, writes the game publication
# (drawn by code from the built world), points the engine's settings at it and starts the engine
# on it in a window: the intro, then the first site. With --sample it writes and starts the
# engine's own sample publication instead. --game is the default, named.
set -euo pipefail
cd "$(dirname "$0")/.."

which=game
case "${1:-}" in
  "" | --game) ;;
  --sample) which=sample ;;
  *) echo "usage: bash scripts/run.sh [--sample | --game]" >&2; exit 2 ;;
esac

# Said before anything is installed or built: without a display there is nothing to show on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "run.sh: there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set, and vivarn needs one" >&2
  echo "run.sh: to show its window. Run this from a desktop session (or set SDL_VIDEODRIVER=offscreen" >&2
  echo "run.sh: to run it without a screen)." >&2
  exit 1
fi

bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIV_TESTS=OFF
cmake --build build/release -j "$jobs"

# The publication and a settings file of its own, so the user's settings stay as they are; the
# fresh game saved as newgame.sav in the start directory, where a new game starts from. The
# game's publication is written again only when the tools that draw it have changed or it is not
# whole.
dir="$PWD/build/$which"
if [ "$which" = sample ]; then
  build/release/bin/make_sample "$dir/publication" --settings "$dir/settings" --new-game "$dir"
else
  bash scripts/game_publication.sh build/release/bin "$dir"
fi

export VIVARN_SETTINGS="$dir/settings"
# The start directory: screenshots (F7) are written here.
cd "$dir"
exec "$OLDPWD/build/release/bin/vivarn"

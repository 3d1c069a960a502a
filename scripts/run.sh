#!/usr/bin/env bash
# Installs what is missing, builds the engine and the game library, writes the sample
# publication, points the engine's settings at it and starts the engine on it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."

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

# The sample publication and a settings file of its own, so the user's settings stay as they are;
# the fresh game saved as newgame.sav in the start directory, where a new game starts from.
sample="$PWD/build/sample"
build/release/bin/make_sample "$sample/publication" --settings "$sample/settings" --new-game "$sample"

export VIVARN_SETTINGS="$sample/settings"
# The start directory: screenshots (F7) are written here.
cd "$sample"
exec "$OLDPWD/build/release/bin/vivarn"

#!/usr/bin/env bash
# Installs what is missing, builds the engine and the game library, and starts the engine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIV_TESTS=OFF
cmake --build build/release -j "$jobs"
exec build/release/bin/vivarn "$@"

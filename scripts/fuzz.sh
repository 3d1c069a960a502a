#!/usr/bin/env bash
# Fuzzes one reader of an outside file with libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on), built with clang into build/fuzz/.
#
#   scripts/fuzz.sh                  lists the targets
#   scripts/fuzz.sh TARGET SECONDS   runs fuzz_TARGET for that long from its seed corpus;
#                                    exits non-zero when it finds a fault (the input that
#                                    shows it is written to build/fuzz/findings/TARGET/)
#
# Not part of the test command. Seeds are written by fuzz_seeds (the publication writer) into
# build/fuzz/seeds/TARGET; what the fuzzer learns is kept in build/fuzz/corpus/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(page info dib palette avi wav settings paths feature_record self savedgame tan objects
  game_palette path world_records game_block object_record slot_label page_names site_ways)
describe() {
  case "$1" in
    page) echo "the page file: table, blocks and records, each page drawn headless" ;;
    info) echo "the info file with its publication data and buttons and backgrounds" ;;
    dib) echo "DIB files: Load8BitDib, ReadDibFile and their pixels blitted" ;;
    palette) echo "RIFF palette files" ;;
    avi) echo "AVI movies: RIFF walk, streams, index, reads and frame decoders" ;;
    wav) echo "wave files: the RIFF walk to their format and sample data" ;;
    settings) echo "the settings file: parse, write back, read again the same" ;;
    paths) echo "Windows-form paths: never resolved outside their drive's directory" ;;
    feature_record) echo "a feature's saved record: a feature and a sensor probe, refused whole or kept" ;;
    self) echo "the body's saved record: refused or read back to the same bytes" ;;
    savedgame) echo "saved games: header, console block checked and written back, objects' block applied, drawn, played and saved again" ;;
    tan) echo "TAN sprite animations: checked, single frames loaded, played over windows and pages" ;;
    objects) echo "OBJECTS.DAT: placed, drawn, held, worn, stashed, dropped, varied and back" ;;
    game_palette) echo "the game library's palette files: read, tinted, blended, mixed" ;;
    path) echo "a site's record with its paths: displayed, clicked, walked, saved and read again" ;;
    world_records) echo "cel, tank, ocean and flow records: four game hours run, saved and read again" ;;
    object_record) echo "a game object's saved record: an object, a fruit and a weird plant, refused whole or kept" ;;
    game_block) echo "the game library's saved-game block: refused unchanged, or run, saved and read again" ;;
    slot_label) echo "a saved game's file as the load page labels its slot: offset, description, version" ;;
    page_names) echo "the page file's names as the tools read them: table, sizes, images, hotspots" ;;
    site_ways) echo "make_game's sites-and-paths file: read, written and read back the same" ;;
  esac
}

if [ $# -eq 0 ]; then
  echo "fuzz.sh TARGET SECONDS; targets:"
  for t in "${targets[@]}"; do printf '  %-14s %s\n' "$t" "$(describe "$t")"; done
  exit 0
fi
if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [TARGET SECONDS]" >&2
  exit 2
fi
target="$1"
seconds="$2"
if ! printf '%s\n' "${targets[@]}" | grep -qx "$target"; then
  echo "fuzz.sh: no target '$target' (run it without arguments for the list)" >&2
  exit 2
fi

bash scripts/setup.sh
if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "fuzz.sh: installing clang"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends clang
fi

jobs=$(( $(nproc) > 3 ? 3 : $(nproc) ))
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIV_FUZZ=ON \
  -DVIV_TESTS=OFF -DVIV_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j "$jobs" --target "fuzz_$target" fuzz_seeds

seeds="build/fuzz/seeds"
corpus="build/fuzz/corpus/$target"
findings="build/fuzz/findings/$target"
mkdir -p "$corpus" "$findings"
build/fuzz/bin/fuzz_seeds "$seeds"

# The leak checker would report the process's own caches at exit; faults are what we hunt.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
echo "fuzz.sh: running fuzz_$target for $seconds s (corpus $corpus, findings $findings)"
exec build/fuzz/bin/"fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=1048576 -artifact_prefix="$findings/" "$corpus" "$seeds/$target"

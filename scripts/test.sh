#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs every test; then
# checks that the tree compiles with clang and that an optimised gcc build stands whole.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_layers.sh
jobs=$(nproc)
# Every compile goes through ccache, so a run compiles only what changed since any earlier run
# on this machine, also in a clone in another folder: paths below the top of the tree are hashed
# relative to it, and the folder compiled in is left out of the hash.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
# Three builds of the whole tree (sanitized, clang's check, optimised) and the other clones'.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-30G}
cached=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVIV_SANITIZE=ON -DVIV_BENCHMARKS=OFF \
  "${cached[@]}"
cmake --build build/test -j "$jobs"
# The tests have every core: the longest executables run in shards side by side, each with a
# time limit that a loaded machine must still keep.
status=0
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@" || status=$?
# The tree also compiles with clang: every source through clang's front end alone (no code is
# generated, nothing linked, and only what changed since the last run), so what one compiler
# accepts and the other refuses shows here.
cmake -S . -B build/clang -C cmake/syntax_only.cmake -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVIV_BENCHMARKS=OFF \
  "${cached[@]}" >/dev/null
if ! cmake --build build/clang -j "$jobs" >build/clang/check.log 2>&1; then
  grep -E -A12 "error|Error" build/clang/check.log | head -80 >&2
  echo "test.sh: the tree does not compile with clang (build/clang/check.log)" >&2
  status=1
fi
# Then an optimised gcc build (Release) of the product and its tools, the tests left out: gcc's
# optimiser alone reports some faults (-Wrestrict, -Wstringop-*, also falsely), and one of them
# stops that build where the Debug build above passes. Both checks run after the tests, not
# beside them, so that on two cores they take no time from the tests' limits.
cmake -S . -B build/optimised -DCMAKE_BUILD_TYPE=Release -DVIV_TESTS=OFF \
  -DVIV_BENCHMARKS=OFF "${cached[@]}" >/dev/null
if ! cmake --build build/optimised -j "$jobs" >build/optimised/build.log 2>&1; then
  # gcc names the lines a false report was inlined from before the report itself.
  grep -E -B10 -A3 "error|Error" build/optimised/build.log | head -80 >&2
  echo "test.sh: the optimised gcc build stops (build/optimised/build.log)" >&2
  status=1
fi
exit "$status"

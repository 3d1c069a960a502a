#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs every test; beside
# them checks that the tree compiles with clang and that an optimised gcc build stands whole.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_layers.sh
jobs=$(nproc)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVIV_SANITIZE=ON -DVIV_BENCHMARKS=OFF
cmake --build build/test -j "$jobs"
# The tree also compiles with clang: every source through clang's front end alone (no code is
# generated, nothing linked, and only what changed since the last run), so what one compiler
# accepts and the other refuses shows here. It runs at low priority beside the tests, whose
# longest executables leave cores idle towards their end.
cmake -S . -B build/clang -C cmake/syntax_only.cmake -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVIV_BENCHMARKS=OFF >/dev/null
# Then an optimised gcc build (Release) of the product and its tools, the tests left out: gcc's
# optimiser alone reports some faults (-Wrestrict, -Wstringop-*, also falsely), and one of them
# stops that build where the Debug build above passes. It follows the clang check at the same
# low priority, so the two take no more cores than the tests leave; it costs a 2-core machine
# about four minutes the first time, only what changed later.
cmake -S . -B build/optimised -DCMAKE_BUILD_TYPE=Release -DVIV_TESTS=OFF \
  -DVIV_BENCHMARKS=OFF >/dev/null
background() {
  local status=0
  nice cmake --build build/clang -j "$jobs" >build/clang/check.log 2>&1 || status=1
  nice cmake --build build/optimised -j "$jobs" >build/optimised/build.log 2>&1 || status=$((status | 2))
  return "$status"
}
background &
checks=$!
status=0
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@" || status=$?
checked=0
wait "$checks" || checked=$?
if [ $((checked & 1)) -ne 0 ]; then
  grep -E -A12 "error|Error" build/clang/check.log | head -80 >&2
  echo "test.sh: the tree does not compile with clang (build/clang/check.log)" >&2
  status=1
fi
if [ $((checked & 2)) -ne 0 ]; then
  # gcc names the lines a false report was inlined from before the report itself.
  grep -E -B10 -A3 "error|Error" build/optimised/build.log | head -80 >&2
  echo "test.sh: the optimised gcc build stops (build/optimised/build.log)" >&2
  status=1
fi
exit "$status"

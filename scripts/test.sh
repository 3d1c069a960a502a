#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs every test.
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
nice cmake --build build/clang -j "$jobs" >build/clang/check.log 2>&1 &
clang_check=$!
status=0
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@" || status=$?
if ! wait "$clang_check"; then
  grep -E -A12 "error|Error" build/clang/check.log | head -80 >&2
  echo "test.sh: the tree does not compile with clang (build/clang/check.log)" >&2
  status=1
fi
exit "$status"

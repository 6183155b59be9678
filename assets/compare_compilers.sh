#!/usr/bin/env bash
# Builds the asset generator with clang++ beside the default preset's g++ and
# checks that both make the same set, byte for byte: the pictures, sounds and
# music must not depend on the compiler that built their generator. The whole
# game is then played through in the clang++ build, whose pictures the
# playthrough checks against the same expected hashes.
# Usage: assets/compare_compilers.sh (the generator and the playthrough test
# are built with clang++, in build/assets-clang).
set -euo pipefail
cd "$(dirname "$0")/.."

reference=build/default
other=build/assets-clang

cmake --preset default >/dev/null
cmake --build "$reference" --target qv_assets
cmake --preset default -B "$other" -DCMAKE_CXX_COMPILER=clang++ -DQV_BENCH=OFF >/dev/null
cmake --build "$other" --target qv_assets test_playthrough

if ! diff -rq "$reference/assets/set" "$other/assets/set"; then
  echo "assets/compare_compilers.sh: the generated set differs between g++ and clang++" >&2
  exit 1
fi
echo "assets/compare_compilers.sh: g++ and clang++ make the same $(find "$reference/assets/set" -type f | wc -l) files"
ctest --test-dir "$other" -R '^Profiles/Playthrough\.' -j4 --output-on-failure

#!/usr/bin/env bash
# Builds the asset generator with clang++ beside the default preset's g++ and
# checks that both make the same set, byte for byte: the pictures, sounds and
# music must not depend on the compiler that built their generator.
# Usage: assets/compare_compilers.sh (only the generator is built with clang++,
# in build/assets-clang).
set -euo pipefail
cd "$(dirname "$0")/.."

reference=build/default
other=build/assets-clang

cmake --preset default >/dev/null
cmake --build "$reference" --target qv_assets
cmake --preset default -B "$other" -DCMAKE_CXX_COMPILER=clang++ -DQV_TESTS=OFF -DQV_BENCH=OFF >/dev/null
cmake --build "$other" --target qv_assets

if ! diff -rq "$reference/assets/set" "$other/assets/set"; then
  echo "assets/compare_compilers.sh: the generated set differs between g++ and clang++" >&2
  exit 1
fi
echo "assets/compare_compilers.sh: g++ and clang++ make the same $(find "$reference/assets/set" -type f | wc -l) files"

#!/usr/bin/env bash
# Builds and runs every test: the debug build, then the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), then checks the shipped content, builds and tries the package, and fuzzes
# the save-file reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
for preset in debug sanitize; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
build/debug/llavero check

# The .deb from a release build, installed into a fresh root and played from there.
scripts/package_test.sh "$jobs"

# The save-file reader under libFuzzer with the sanitizers, for a bounded time.
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DLLAVERO_FUZZ_SECONDS="${LLAVERO_FUZZ_SECONDS:-60}" >/dev/null
cmake --build build/fuzz -j "$jobs"
ctest --test-dir build/fuzz --output-on-failure

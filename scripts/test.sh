#!/usr/bin/env bash
# Builds and runs every test: the debug build, then the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), then checks the shipped content and each level's peak memory in a
# window, builds and tries the package, fuzzes the save-file reader, the scene loader and the input
# scripts, and builds the browser version and plays it in headless Chromium.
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
# Every shipped level in a window, its peak resident memory within the phone's budget.
scripts/memory_test.sh build/debug

# The .deb from a release build, installed into a fresh root and played from there.
scripts/package_test.sh "$jobs"

# The fuzz targets under libFuzzer with the sanitizers, each for a bounded time.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLLAVERO_FUZZ=ON -DLLAVERO_BUILD_TESTS=OFF \
  -DLLAVERO_BUILD_BENCH=OFF -DLLAVERO_BUILD_SDL=OFF -DLLAVERO_FUZZ_SECONDS="${LLAVERO_FUZZ_SECONDS:-20}" >/dev/null
cmake --build build/fuzz -j "$jobs"
ctest --test-dir build/fuzz --output-on-failure

# The browser build, played in headless Chromium.
scripts/web.sh --test

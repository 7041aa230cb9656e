#!/usr/bin/env bash
# Builds and runs every test: the debug build, then the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), then checks the shipped content.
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

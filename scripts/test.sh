#!/usr/bin/env bash
# Builds and runs every test: the debug build, then the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), then checks the shipped content and each level's peak memory in a
# window, builds and tries the package, fuzzes the save-file reader, the scene loader, the input
# scripts, the JSON reader and the language catalogs, and builds the browser version and plays it in
# headless Chromium. Each stage prints its name and how long it took, and a summary of the times ends
# the run (or names the stage that failed).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz_build.sh

jobs=$(nproc)
times=()
running=""
started=$SECONDS

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

summary() {
  local status=$?
  echo
  echo "== stage times on $jobs cores"
  printf '%s\n' "${times[@]}"
  [[ -n $running ]] && printf '   %-16s failed\n' "$running"
  printf '   %-16s %s\n' total "$(minutes $((SECONDS - started)))"
  return $status
}
trap summary EXIT

# stage NAME COMMAND...: one stage of the run, timed.
stage() {
  local name=$1 from=$SECONDS
  shift
  running=$name
  echo "== $name"
  "$@"
  running=""
  times+=("$(printf '   %-16s %s' "$name" "$(minutes $((SECONDS - from)))")")
  echo "== $name: $(minutes $((SECONDS - from)))"
}

build_and_test() { # build_and_test PRESET
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

# The fuzz targets under libFuzzer with the sanitizers, each for a bounded time.
fuzz() {
  build_fuzz "$jobs"
  ctest --test-dir build/fuzz --output-on-failure
}

stage setup scripts/setup.sh
stage debug build_and_test debug
stage sanitize build_and_test sanitize
stage "content check" build/debug/llavero check
# Every shipped level in a window, its peak resident memory within the phone's budget.
stage "memory budget" scripts/memory_test.sh build/debug
# What a still screen costs (the menu, a paused level): figures printed, not held to a limit.
stage "idle cost" scripts/idle_cost.sh build/debug
# The .deb from a release build, installed into a fresh root and played from there.
stage package scripts/package_test.sh "$jobs"
stage fuzz fuzz
# The browser build, played in headless Chromium.
stage browser scripts/web.sh --test

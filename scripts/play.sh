#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, otherwise a headless run of the
# main menu that prints the game state.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target llavero
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/release/llavero "$@"
else
  echo "no display: running the main menu headless for 120 frames" >&2
  exec build/release/llavero --headless --scene inicio --frames 120 --data-dir "${TMPDIR:-/tmp}/llavero-save" --dump-state "$@"
fi

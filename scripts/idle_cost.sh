#!/usr/bin/env bash
# What a still screen costs: the main menu left alone and WN1 paused, each in a window under Xvfb on
# two cores, measured over a fixed time once settled: the CPU the game used (percent of one core),
# the frames it played and those it drew anew (a still frame is not drawn again), and its mmap and
# munmap calls a second (strace). Prints one line each with the
# machine's load beside it; it reports, it does not fail on the figures.
#   scripts/idle_cost.sh [BUILD_DIR] [SECONDS] [CORES]     (defaults: build/debug, 20, 0,1)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
seconds=${2:-20}
cores=${3:-0,1}
settle=6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '1 click pause.boton\n1.5 expect pause.panel.shown true\n' >"$work/pause.txt"

# The game's process (not xvfb-run's) of the run whose data folder is $1.
game() {
  local p
  for p in $(pgrep -f -- "--data-dir $1 " || true); do
    if [[ $(cat "/proc/$p/comm" 2>/dev/null) == llavero ]]; then echo "$p"; return; fi
  done
}

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure NAME ARGS...: the game from its settling on, CPU over SECONDS, then mmap calls over 5 s.
measure() {
  local name=$1 pid=""
  shift
  mkdir -p "$work/$name"
  SDL_AUDIODRIVER=dummy taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x720x24" "$build/llavero" --windowed \
    --data-dir "$work/$name" --stats "$work/$name/stats.txt" \
    --screenshot "$work/$name/end.png" --screenshot-after $((settle + seconds + 8)) "$@" \
    >"$work/$name/log.txt" 2>&1 &
  local runner=$!
  for _ in $(seq 100); do
    pid=$(game "$work/$name")
    [[ -n $pid ]] && break
    sleep 0.1
  done
  if [[ -z $pid ]]; then
    wait "$runner" || true
    echo "$name: the game did not start"
    cat "$work/$name/log.txt"
    return
  fi
  sleep "$settle"
  local before after
  before=$(ticks "$pid")
  sleep "$seconds"
  after=$(ticks "$pid")
  # Attaching needs ptrace; where it is refused the count says so rather than reading 0.
  local maps="unknown" traced=0
  timeout --signal=INT 5 strace -f -qq -c -e trace=mmap,munmap -p "$pid" -o "$work/$name/strace.txt" 2>/dev/null ||
    traced=$?
  # Ended by the timeout (124) with its summary written, empty when no call was made.
  if ((traced == 124)); then
    maps=$(awk '$NF == "mmap" || $NF == "munmap" { n += $4 } END { printf "%.1f", n / 5 }' "$work/$name/strace.txt")
  fi
  wait "$runner" || true
  # Frames run in the measured window, and those drawn, from the times and the mark each frame's line gives.
  local frames
  frames=$(awk -v a=$((settle * 1000)) -v b=$(((settle + seconds) * 1000)) \
    '!/^#/ { t += $2; if (t >= a && t < b) { n++; d += $6 } } END { print n + 0, d + 0 }' "$work/$name/stats.txt")
  awk -v n="$name" -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v f="${frames% *}" \
    -v d="${frames#* }" -v m="$maps" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
      printf "%s: %.1f %% of a core over %d s, %.1f frames a second (%.1f drawn), %s mmap+munmap a second (load %s)\n",
        n, 100 * t / hz / s, s, f / s, d / s, m, load }'
}

echo "== idle cost on cores $cores, $seconds s each"
measure menu --scene inicio
measure paused-WN1 --scene WN1 --script "$work/pause.txt"

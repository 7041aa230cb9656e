#!/usr/bin/env bash
# Plays each shipped level in a window (under Xvfb, with SDL's silent sound device so that music is
# opened as on a phone) through its input script, and fails when the game's peak resident memory
# passes the budget. Prints each level's peak.
#   scripts/memory_test.sh [BUILD_DIR] [BUDGET_MIB]      (defaults: build/debug, 128)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
budget=${2:-128}
levels=(ch1/RLogonim1 ch1/WN1 ch1/Bosque ch1/Bolas1 ch2/tuto2 ch2/N2.1 ch2/camino4 ch2/camino3 ch2/N2.5 ch2/N2.6)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
  local level=$1 name=${1#*/} script=tests/data/content/$1.txt
  # Past the script's last line, so every line has run; its awaits push later lines back.
  local until
  until=$(awk '!/^#/ && NF { t = $1 } END { print int(t) + 15 }' "$script")
  mkdir -p "$work/$name"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$build/llavero" --scene "$name" --script "$script" \
    --data-dir "$work/$name" --windowed --screenshot "$work/$name/end.png" --screenshot-after "$until" \
    --stats "$work/$name/stats.txt" >"$work/$name/log.txt" 2>&1 || echo "exit $?" >>"$work/$name/log.txt"
}

# Five at a time: each level is one game thread, its workers and an X server.
for ((i = 0; i < ${#levels[@]}; i += 5)); do
  for level in "${levels[@]:i:5}"; do play "$level" & done
  wait
done

failed=0
for level in "${levels[@]}"; do
  name=${level#*/}
  peak=$(sed -n 's/^# peak resident memory \([0-9.]*\) MiB$/\1/p' "$work/$name/stats.txt" 2>/dev/null || true)
  # A failed expectation (exit 1) is a timing the window's real clock moved, not a memory fault; the
  # headless content tests hold the scripts to their lines.
  if [[ -z $peak ]] || grep -Eq '^exit ([02-9]|1[0-9])' "$work/$name/log.txt"; then
    echo "$name: did not finish"
    cat "$work/$name/log.txt"
    failed=1
  elif awk -v p="$peak" -v b="$budget" 'BEGIN { exit !(p > b) }'; then
    echo "$name: peak resident memory $peak MiB, over the budget of $budget MiB"
    failed=1
  else
    echo "$name: peak resident memory $peak MiB (budget $budget MiB)$(grep -q '^exit 1$' "$work/$name/log.txt" && echo "; its script missed a line: $(grep -m1 'expectation failed' "$work/$name/log.txt")")"
  fi
done
exit $failed

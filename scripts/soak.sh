#!/usr/bin/env bash
# Long runs: each fuzz target on several cores for a given time (or number of runs), then the monkey
# over every scene with several seeds; a summary at the end, exit 1 when anything failed.
#
#   scripts/soak.sh [--seconds S | --runs N] [--jobs J] [--frames F] [--seeds K]
#
# --seconds: each fuzzer's time (default 3600); --runs: each fuzzer's executions instead, shared by the
# jobs; --jobs: cores per fuzzer (default 4); --frames and --seeds: each monkey run's length and how
# many seeds every scene gets (default 20000 and 3). Findings and logs go to build/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz_build.sh

seconds=3600 runs="" jobs=4 frames=20000 seeds=3
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    *) echo "usage: scripts/soak.sh [--seconds S | --runs N] [--jobs J] [--frames F] [--seeds K]" >&2; exit 2 ;;
  esac
done

build_fuzz "$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target llavero

out="$PWD/build/soak"
rm -rf "$out"
mkdir -p "$out"
summary=()
failed=0

# name, then its own libFuzzer flags
fuzz() {
  local name="$1"; shift
  local dir="$out/$name" corpus="$PWD/build/fuzz/fuzz/corpus/$name" seeds
  mkdir -p "$dir" "$corpus"
  case "$name" in
    nrbf_fuzz) seeds="$PWD/fuzz/corpus" ;;
    scene_fuzz) seeds="$PWD/build/fuzz/fuzz/seeds/scene" ;;
    script_fuzz) seeds="$PWD/build/fuzz/fuzz/seeds/script" ;;
    json_fuzz) seeds="$PWD/build/fuzz/fuzz/seeds/scene" ;;
    mo_fuzz) seeds="$PWD/build/fuzz/locale" ;;
  esac
  local limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit=(-runs=$(( (runs + jobs - 1) / jobs )))
  local start=$SECONDS status=ok
  # Each job writes fuzz-N.log and any finding (crash-*, timeout-*, oom-*) in its working folder.
  (cd "$dir" && "$OLDPWD/build/fuzz/fuzz/$name" -jobs="$jobs" -workers="$jobs" "${limit[@]}" -timeout=10 \
     -rss_limit_mb=2048 -print_final_stats=1 "$@" "$corpus" "$seeds" >"$dir/run.log" 2>&1) || status=FAILED
  local took=$(( SECONDS - start )) executed
  executed=$(cat "$dir"/fuzz-*.log 2>/dev/null | awk '/stat::number_of_executed_units/ {n += $2} END {print n + 0}')
  if compgen -G "$dir/crash-*" >/dev/null || compgen -G "$dir/timeout-*" >/dev/null || compgen -G "$dir/oom-*" >/dev/null; then
    status=FAILED
  fi
  [ "$status" = ok ] || failed=1
  summary+=("$(printf '%-12s %12s executions in %6d s (%d a second on %d cores)  %s' "$name" "$executed" "$took" \
    $(( executed / (took > 0 ? took : 1) )) "$jobs" "$status")")
}

fuzz nrbf_fuzz -max_len=4096
fuzz scene_fuzz -max_len=16384 -dict="$PWD/fuzz/scene.dict"
fuzz script_fuzz -max_len=4096 -dict="$PWD/fuzz/script.dict"
fuzz json_fuzz -max_len=16384 -dict="$PWD/fuzz/scene.dict"
fuzz mo_fuzz -max_len=65536

# The monkey: every scene, each seed, fresh saves in memory where there is a memory file system.
saves="$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )/llavero-soak-XXXXXX")"
trap 'rm -rf "$saves"' EXIT
mkdir -p "$out/monkey"
runs_ok=0 runs_failed=0
for seed in $(seq 1 "$seeds"); do
  if build/release/llavero monkey --all --frames "$frames" --seed "$seed" --data-dir "$saves" --out "$out/monkey" \
       >>"$out/monkey/run.log" 2>&1; then
    runs_ok=$(( runs_ok + 1 ))
  else
    runs_failed=$(( runs_failed + 1 ))
    failed=1
  fi
done
scenes=$(build/release/llavero scenes | wc -l)
summary+=("$(printf 'monkey       %d scenes x %d seeds x %d frames: %d seeds clean, %d with failures (replays in %s)' \
  "$scenes" "$seeds" "$frames" "$runs_ok" "$runs_failed" "$out/monkey")")

echo
echo "soak summary (logs in $out):"
printf '  %s\n' "${summary[@]}"
exit "$failed"

#!/usr/bin/env bash
# The long reliability runs that CI only samples: random play (10^6 input events over many seeds, on all
# cores), 1,000 killed writes, every asset broken in turn (on all cores), and 10^7 runs of each fuzzer.
# Usage: scripts/reliability.sh [--sanitize] [random|lock|kills|assets|fuzz]...   (default: all five)
# lock: 10^5 actions of random play in the child lock (20 seeds of 5000), which must never open a link,
# quit, leave full screen or reach the settings screen.
# A failing random-play seed is shrunk to a script in tests/reliability/cases/ (commit it with the fix).
set -euo pipefail
source "$(dirname "$0")/lib/usage.bash"
cd "$(dirname "$0")/.."
preset=default
bdir=build
parts=()
for a in "$@"; do
  case "$a" in
    -h | --help) show_usage ;;
    --sanitize)
      preset=sanitize
      bdir=build-sanitize
      ;;
    random | lock | kills | assets | fuzz) parts+=("$a") ;;
    *) usage_error "unknown argument: $a" ;;
  esac
done
[ ${#parts[@]} -gt 0 ] || parts=(random lock kills assets fuzz)
scripts/setup.sh "$preset"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
tests="$bdir/tests/reliability/reliability_tests"
status=0
for part in "${parts[@]}"; do
  case "$part" in
    random | lock)
      # A seed of 5000 actions is about 16,000 input events: 64 seeds make 10^6, spread over the cores;
      # the child lock's 20 seeds make 10^5 actions.
      total=64
      lock=()
      if [ "$part" = lock ]; then
        total=20
        lock=(--child-lock)
      fi
      jobs=$(nproc)
      [ "$jobs" -le "$total" ] || jobs=$total
      seeds=$(( (total + jobs - 1) / jobs ))
      jobs=$(( (total + seeds - 1) / seeds ))
      pids=()
      for j in $(seq 0 $((jobs - 1))); do
        "$bdir/tests/reliability/kidsaw_random_play" --assets build/assets --steps 5000 "${lock[@]}" \
          --seed $((1 + j * seeds)) --seeds "$seeds" --cases tests/reliability/cases > "$bdir/$part.$j.log" &
        pids+=($!)
      done
      for j in "${!pids[@]}"; do
        wait "${pids[$j]}" || status=1
        tail -1 "$bdir/$part.$j.log"
      done
      grep -h '^seed\|^remark\|^child lock' "$bdir"/"$part".*.log || true
      ;;
    kills) KIDSAW_KILLS=1000 "$tests" --gtest_filter='KilledWrites.*' || status=1 ;;
    assets)
      # Every asset broken in turn, spread over the cores: process j takes every jobs-th asset from the
      # j-th. The broken installs and pipes run once beside them.
      jobs=$(nproc)
      each=BrokenAssets.EachAssetInTurnKeepsEveryInvariant
      pids=()
      for j in $(seq 0 $((jobs - 1))); do
        KIDSAW_ASSET_STRIDE=$jobs KIDSAW_ASSET_OFFSET=$j "$tests" --gtest_filter="$each" > "$bdir/assets.$j.log" 2>&1 &
        pids+=($!)
      done
      "$tests" --gtest_filter="*BrokenAssets.*:-$each" > "$bdir/assets.installs.log" 2>&1 || {
        status=1
        cat "$bdir/assets.installs.log"
      }
      tail -1 "$bdir/assets.installs.log"
      for j in "${!pids[@]}"; do
        wait "${pids[$j]}" || {
          status=1
          cat "$bdir/assets.$j.log"
        }
        grep -h 'tours, each' "$bdir/assets.$j.log" || true
      done
      ;;
    fuzz) scripts/fuzz.sh --runs 10000000 || status=1 ;;
  esac
done
exit $status

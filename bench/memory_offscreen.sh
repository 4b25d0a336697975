#!/usr/bin/env bash
# Peak memory of a whole level drawn offscreen: the peak resident set size (RSS, from
# /usr/bin/time's %M) of
#   SDL_VIDEODRIVER=offscreen zindra --headless --level N --bot --screenshot x.png
# (every frame of the level drawn through Mesa without a display, to its result), a fresh
# data folder each run, one run at a time. Also printed: its wall and CPU time.
#
#   bench/memory_offscreen.sh [ZINDRA_EXE]      (default build/release/zindra)
#
# The figure is the largest of the levels' medians over the rounds.
# Environment: BENCH_LEVELS (default "1"), BENCH_SEED (1), BENCH_ROUNDS (1).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

bench_help "${1:-}"
bench_install_deps
EXE="$(bench_exe "${1:-}")" || exit 1
read -r -a LEVELS <<<"${BENCH_LEVELS:-1}"
SEED="${BENCH_SEED:-1}"
ROUNDS="${BENCH_ROUNDS:-1}"
bench_init

echo "== peak memory, whole level drawn offscreen: $EXE"
echo "levels ${LEVELS[*]}, seed $SEED, $ROUNDS rounds"
bench_machine_line
worst=0
for level in "${LEVELS[@]}"; do
  peaks=()
  for round in $(seq 1 "$ROUNDS"); do
    shot="$BENCH_TMP/shot-$level-$round.png"
    if ! SDL_VIDEODRIVER=offscreen bench_run "$EXE" --headless --level "$level" --bot --seed "$SEED" \
      --screenshot "$shot" --data-dir "$BENCH_TMP/data-$level-$round"; then
      echo "level $level failed:" >&2
      cat "$BENCH_ERR" >&2
      exit 1
    fi
    if [ ! -s "$shot" ]; then
      echo "level $level wrote no screenshot" >&2
      exit 1
    fi
    peaks+=("$(bench_calc "$BENCH_PEAK_KB / 1024" '%.1f')")
    frames="$(grep -o '"frames":[0-9]*' "$BENCH_OUT" | cut -d: -f2)"
    echo "  level $level round $round: ${peaks[-1]} MB peak RSS, $frames frames in ${BENCH_WALL} s wall, ${BENCH_CPU} s CPU"
  done
  m=$(bench_median "${peaks[@]}")
  worst=$(bench_calc "$m > $worst ? $m : $worst" '%.1f')
done
echo "peak memory, whole level drawn offscreen: ${worst} MB (goal <= 150 MB)"
bench_figure memory_offscreen_mb "$worst" MB "<= 150 MB"

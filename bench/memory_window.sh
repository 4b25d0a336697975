#!/usr/bin/env bash
# Peak memory of a level in a window: the peak resident set size (RSS, from /usr/bin/time's
# %M) of `zindra --level 1 --bot --frames N` in a window under Xvfb, a fresh data folder
# each run. In a window the game does not stop at the level's result, so --frames bounds
# the run: the default 3600 frames are a minute at 60 frames a second, past the result of
# level 1 (about 50 s of play). Also printed: the frames per second the window got, which
# shows whether the game holds itself to 60 (Xvfb has no vsync).
#
#   bench/memory_window.sh [ZINDRA_EXE]      (default build/release/zindra)
#
# Environment: BENCH_LEVEL (default 1), BENCH_FRAMES (3600), BENCH_ROUNDS (1),
# BENCH_SCREEN (Xvfb's screen, default 1280x1024 as xvfb-run has it).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

bench_help "${1:-}"
bench_install_deps
EXE="$(bench_exe "${1:-}")" || exit 1
LEVEL="${BENCH_LEVEL:-1}"
FRAMES="${BENCH_FRAMES:-3600}"
ROUNDS="${BENCH_ROUNDS:-1}"
SCREEN="${BENCH_SCREEN:-1280x1024}"
bench_init
bench_start_xvfb "$SCREEN" || exit 1

echo "== peak memory, a level in a window: $EXE"
echo "Xvfb $DISPLAY ($SCREEN), zindra --level $LEVEL --bot --frames $FRAMES, $ROUNDS rounds"
bench_machine_line
peaks=() rates=()
for round in $(seq 1 "$ROUNDS"); do
  if ! bench_run "$EXE" --level "$LEVEL" --bot --frames "$FRAMES" --data-dir "$BENCH_TMP/data-$round"; then
    echo "the run failed:" >&2
    cat "$BENCH_ERR" >&2
    exit 1
  fi
  peaks+=("$(bench_calc "$BENCH_PEAK_KB / 1024" '%.1f')")
  rates+=("$(bench_calc "$FRAMES / $BENCH_WALL" '%.1f')")
  echo "  round $round: ${peaks[-1]} MB peak RSS; $FRAMES frames in ${BENCH_WALL} s wall (${rates[-1]} frames/s), ${BENCH_CPU} s CPU"
done
m=$(bench_median "${peaks[@]}")
echo "peak memory, a level in a window: ${m} MB (median; goal <= 150 MB)"
echo "  frames per second in the window: $(bench_median "${rates[@]}") (the game aims at 60)"
bench_figure memory_window_mb "$m" MB "<= 150 MB"
bench_figure window_fps "$(bench_median "${rates[@]}")" "frames/s" "60 (paced)"

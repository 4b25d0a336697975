#!/usr/bin/env bash
# Headless speed: how many times faster than real time the game plays a level headless, the
# built-in player (bot) playing to the level's result.
#
#   bench/headless_speed.sh [ZINDRA_EXE]      (default build/release/zindra)
#
# Each round runs `zindra --headless --level N --bot --seed S` for every level and seed, one
# after the other (never two at once: the target is a 2-core machine), and takes the sum of
# the sim_seconds of their result lines over the sum of their wall times (process start to
# exit, so start-up counts). The figure is the median over the rounds; also printed: the
# microseconds of wall time per frame and the CPU time (all threads) per frame, and the
# speed of the frames alone: each run's wall time less that of a `--frames 1` run of the
# same level (start-up, one frame, saving and shutdown).
# Environment: BENCH_LEVELS (default "1 5 10"), BENCH_SEEDS ("1 2 3"), BENCH_ROUNDS (3).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

bench_help "${1:-}"
bench_install_deps
EXE="$(bench_exe "${1:-}")" || exit 1
read -r -a LEVELS <<<"${BENCH_LEVELS:-1 5 10}"
read -r -a SEEDS <<<"${BENCH_SEEDS:-1 2 3}"
ROUNDS="${BENCH_ROUNDS:-3}"
bench_init
TMP="$BENCH_TMP"

echo "== headless speed: $EXE"
echo "levels ${LEVELS[*]} x seeds ${SEEDS[*]}, $ROUNDS rounds, runs one at a time"
bench_machine_line

ratios=() us_per_frame=() cpu_us_per_frame=() frame_ratios=() startups=()
for round in $(seq 1 "$ROUNDS"); do
  sim=0 wall=0 cpu=0 frames=0 startup=0
  for level in "${LEVELS[@]}"; do
    for seed in "${SEEDS[@]}"; do
      data="$TMP/data-$round-$level-$seed"
      if ! bench_run "$EXE" --headless --level "$level" --bot --seed "$seed" --data-dir "$data"; then
        echo "level $level seed $seed failed:" >&2
        cat "$BENCH_ERR" "$BENCH_OUT" >&2
        exit 1
      fi
      line="$(tail -n 1 "$BENCH_OUT")"
      s="$(grep -o '"sim_seconds":[0-9.eE+-]*' <<<"$line" | cut -d: -f2)"
      f="$(grep -o '"frames":[0-9]*' <<<"$line" | cut -d: -f2)"
      r="$(grep -o '"result":"[a-z]*"' <<<"$line" | cut -d'"' -f4)"
      if [ -z "$s" ] || [ -z "$f" ]; then
        echo "level $level seed $seed printed no result line: $line" >&2
        exit 1
      fi
      [ "$round" = 1 ] && printf '  level %-3s seed %-3s %-5s %6d frames %8.2f s simulated %7.3f s wall\n' \
        "$level" "$seed" "$r" "$f" "$s" "$BENCH_WALL"
      sim=$(bench_calc "$sim + $s" '%.4f')
      wall=$(bench_calc "$wall + $BENCH_WALL" '%.4f')
      cpu=$(bench_calc "$cpu + $BENCH_CPU" '%.4f')
      frames=$((frames + f))
      if ! bench_run "$EXE" --headless --level "$level" --frames 1 --seed "$seed" --data-dir "$data-start"; then
        echo "level $level seed $seed failed its one-frame run:" >&2
        cat "$BENCH_ERR" >&2
        exit 1
      fi
      startup=$(bench_calc "$startup + $BENCH_WALL" '%.4f')
    done
  done
  ratio=$(bench_calc "$sim / $wall" '%.1f')
  us=$(bench_calc "$wall * 1e6 / $frames" '%.2f')
  cpu_us=$(bench_calc "$cpu * 1e6 / $frames" '%.2f')
  ratios+=("$ratio")
  runs=$(( ${#LEVELS[@]} * ${#SEEDS[@]} ))
  startups+=("$(bench_calc "$startup * 1000 / $runs" '%.1f')")
  frame_ratios+=("$(bench_calc "$sim / ($wall - $startup)" '%.1f')")
  us_per_frame+=("$us")
  cpu_us_per_frame+=("$cpu_us")
  printf 'round %d: %.1f s simulated in %.3f s wall (%.2f s CPU): %sx, %s us wall and %s us CPU per frame\n' \
    "$round" "$sim" "$wall" "$cpu" "$ratio" "$us" "$cpu_us"
done

median=$(bench_median "${ratios[@]}")
median_us=$(bench_median "${us_per_frame[@]}")
median_cpu_us=$(bench_median "${cpu_us_per_frame[@]}")
median_frames=$(bench_median "${frame_ratios[@]}")
median_startup=$(bench_median "${startups[@]}")
echo "headless speed: ${median}x simulated/wall (median of $ROUNDS rounds, range $(bench_range "${ratios[@]}")x; goal >= 2000x)"
echo "  ${median_us} us wall per frame, ${median_cpu_us} us CPU per frame (all threads)"
echo "  a --frames 1 run takes ${median_startup} ms; the frames alone: ${median_frames}x"
bench_figure headless_speed "$median" x ">= 2000x"
bench_figure headless_us_per_frame "$median_us" us "<= 8.3 us (2000x at 60 frames/s)"
bench_figure headless_cpu_us_per_frame "$median_cpu_us" us "-"
bench_figure headless_one_frame_run_ms "$median_startup" ms "-"
bench_figure headless_speed_frames_alone "$median_frames" x "-"

#!/usr/bin/env bash
# Start to first frame: how long `zindra --level 1` takes, in a window under Xvfb, from the
# process's start until the level's first frame is on screen, and the CPU time (user+system,
# all threads) it spends until then.
#
#   bench/first_frame.sh [ZINDRA_EXE]      (default build/release/zindra)
#
# It starts one Xvfb (screen BENCH_SCREEN, default 1280x1024, as xvfb-run has it) and runs,
# one at a time, BENCH_ROUNDS (default 5) rounds of:
#   cold  `zindra --level 1 --report-first-frame --data-dir NEW`: a fresh data folder. The
#         option prints the time once the first frame is presented and exits at once, so the
#         process's wall time (measured here, from fork to exit) is the time to the first
#         frame, start-up of the program itself included, and its CPU time the CPU until then.
#   warm  the same with a data folder that a `--frames 300` run (5 s of a level) has used
#         before: the folder a player's second start finds, where the game has kept what it
#         saves (progress, the on-disk cache of every painted picture). A shorter primer
#         leaves the cache half filled: a one-frame run quits before the painters are done.
#   whole `zindra --level 1 --frames 1`, fresh and warm, start to exit: the difference to
#         cold/warm is what shutdown adds.
# A zindra without --report-first-frame (an older build) is measured by the whole
# `--frames 1` runs only, which include its shutdown: the figures say so.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

bench_help "${1:-}"
bench_install_deps
EXE="$(bench_exe "${1:-}")" || exit 1
ROUNDS="${BENCH_ROUNDS:-5}"
SCREEN="${BENCH_SCREEN:-1280x1024}"
bench_init
bench_start_xvfb "$SCREEN" || exit 1

echo "== start to first frame in a window: $EXE"
echo "Xvfb $DISPLAY ($SCREEN), $ROUNDS rounds, runs one at a time"
bench_machine_line
report=1
if ! bench_has_option "$EXE" --report-first-frame; then
  report=0
  echo "this zindra has no --report-first-frame: the figures are whole --frames 1 runs (shutdown included)"
fi

# run NAME DATA_DIR ARGS...: one run; appends its wall ms and CPU s to NAME_ms / NAME_cpu.
run() {
  local name="$1" data="$2"
  shift 2
  if ! bench_run "$EXE" --level 1 --data-dir "$data" "$@"; then
    echo "zindra --level 1 $* failed:" >&2
    cat "$BENCH_ERR" >&2
    exit 1
  fi
  local ms
  ms=$(bench_calc "$BENCH_WALL * 1000" '%.0f')
  eval "${name}_ms+=(\"$ms\"); ${name}_cpu+=(\"$BENCH_CPU\")"
  local inside=""
  if [ "$report" = 1 ] && [[ "$name" != whole* ]]; then
    inside="$(grep -o 'first frame on screen [0-9.]* ms' "$BENCH_ERR" | awk '{print $5}')"
    [ -n "$inside" ] && inside=", ${inside} ms after main()"
  fi
  printf '  %-10s %6s ms wall, %5s s CPU%s\n' "$name" "$ms" "$BENCH_CPU" "$inside"
}

cold_ms=() cold_cpu=() warm_ms=() warm_cpu=() whole_cold_ms=() whole_cold_cpu=() whole_warm_ms=() whole_warm_cpu=()
for round in $(seq 1 "$ROUNDS"); do
  echo "round $round"
  primed="$BENCH_TMP/primed-$round"
  run whole_cold "$BENCH_TMP/whole-fresh-$round" --frames 1
  run primer "$primed" --frames 300
  if [ "$report" = 1 ]; then
    run cold "$BENCH_TMP/fresh-$round" --report-first-frame
    run warm "$primed" --report-first-frame
  fi
  run whole_warm "$primed" --frames 1
done

if [ "$report" = 0 ]; then
  cold_ms=("${whole_cold_ms[@]}") cold_cpu=("${whole_cold_cpu[@]}")
  warm_ms=("${whole_warm_ms[@]}") warm_cpu=("${whole_warm_cpu[@]}")
fi
c=$(bench_median "${cold_ms[@]}")
w=$(bench_median "${warm_ms[@]}")
cc=$(bench_median "${cold_cpu[@]}")
wc=$(bench_median "${warm_cpu[@]}")
wh=$(bench_median "${whole_cold_ms[@]}")
whc=$(bench_median "${whole_cold_cpu[@]}")
how="to the first frame"
[ "$report" = 0 ] && how="whole --frames 1 run, shutdown included"
echo "first frame, fresh data folder: ${c} ms (range $(bench_range "${cold_ms[@]}")), ${cc} s CPU ($how; goal <= 200 ms)"
echo "first frame, warm data folder:  ${w} ms (range $(bench_range "${warm_ms[@]}")), ${wc} s CPU"
echo "whole --frames 1 run, fresh:    ${wh} ms, ${whc} s CPU; warm: $(bench_median "${whole_warm_ms[@]}") ms"
if [ "$report" = 1 ]; then
  echo "shutdown adds $(bench_calc "$wh - $c" '%.0f') ms and $(bench_calc "$whc - $cc" '%.2f') s CPU to a --frames 1 run (fresh, medians)"
fi
bench_figure first_frame_ms "$c" ms "<= 200 ms"
bench_figure first_frame_cpu_s "$cc" s "-"
bench_figure first_frame_warm_ms "$w" ms "<= 200 ms"
bench_figure first_frame_warm_cpu_s "$wc" s "-"
bench_figure frames1_run_ms "$wh" ms "-"

#!/usr/bin/env bash
# Peak memory of a headless level played by the bot: the peak resident set size (RSS, from
# /usr/bin/time's %M) of `zindra --headless --level N --bot --seed 1`, a fresh data folder
# each run, one run at a time.
#
#   bench/memory_headless.sh [ZINDRA_EXE]      (default build/release/zindra)
#
# The figure is the largest of the levels' medians over the rounds.
# Environment: BENCH_LEVELS (default "1 5 10"), BENCH_SEED (1), BENCH_ROUNDS (3).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

bench_help "${1:-}"
bench_install_deps
EXE="$(bench_exe "${1:-}")" || exit 1
read -r -a LEVELS <<<"${BENCH_LEVELS:-1 5 10}"
SEED="${BENCH_SEED:-1}"
ROUNDS="${BENCH_ROUNDS:-3}"
bench_init

echo "== peak memory, headless bot level: $EXE"
echo "levels ${LEVELS[*]}, seed $SEED, $ROUNDS rounds"
bench_machine_line
worst=0
for level in "${LEVELS[@]}"; do
  peaks=()
  for round in $(seq 1 "$ROUNDS"); do
    if ! bench_run "$EXE" --headless --level "$level" --bot --seed "$SEED" --data-dir "$BENCH_TMP/data-$level-$round"; then
      echo "level $level failed:" >&2
      cat "$BENCH_ERR" >&2
      exit 1
    fi
    peaks+=("$(bench_calc "$BENCH_PEAK_KB / 1024" '%.1f')")
  done
  m=$(bench_median "${peaks[@]}")
  echo "  level $level: ${m} MB peak RSS (median; runs: ${peaks[*]} MB)"
  worst=$(bench_calc "$m > $worst ? $m : $worst" '%.1f')
done
echo "peak memory, headless bot level: ${worst} MB (the largest level; goal <= 50 MB)"
bench_figure memory_headless_mb "$worst" MB "<= 50 MB"

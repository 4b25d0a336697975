#!/usr/bin/env bash
# One frame with two 150-ball chains: the Google Benchmark BM_ChainFrameTwoPaths
# (bench/chain_bench.cpp: two winding paths, 150 balls each, all rolling, every ball driven
# and the trigger contacts between touching balls found), the median wall time of one frame
# over BENCH_REPETITIONS (default 5) repetitions of 6000 frames each.
#
#   bench/chain_frame.sh [ZINDRA_EXE]      (default build/release/zindra)
#
# The benchmark program is the build's bench/zindra_bench beside ZINDRA_EXE (or
# ZINDRA_BENCH_EXE); a build without it is reported as not measured.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

bench_help "${1:-}"
bench_install_deps
EXE="$(bench_exe "${1:-}")" || exit 1
BENCH="${ZINDRA_BENCH_EXE:-$(dirname "$EXE")/bench/zindra_bench}"
REPETITIONS="${BENCH_REPETITIONS:-5}"
bench_init

echo "== one frame, two 150-ball chains: $BENCH"
bench_machine_line
if [ ! -x "$BENCH" ]; then
  echo "no benchmark program at $BENCH (build the zindra_bench target): not measured"
  bench_figure chain_frame_ms - ms "<= 0.25 ms"
  exit 0
fi
csv="$BENCH_TMP/chain.csv"
if ! "$BENCH" --benchmark_filter='^BM_ChainFrameTwoPaths/150' --benchmark_repetitions="$REPETITIONS" \
  --benchmark_format=csv >"$csv" 2>"$BENCH_TMP/chain.err"; then
  cat "$BENCH_TMP/chain.err" >&2
  exit 1
fi
# name,iterations,real_time,cpu_time,time_unit,...,error_occurred,error_message,"balls","lost"
if grep -q ',true,' "$csv"; then
  echo "the benchmark reported an error:" >&2
  cat "$csv" >&2
  exit 1
fi
runs=() balls="" lost=""
while IFS=, read -r name _ real _ unit rest; do
  case "$name" in
  *_mean* | *_median* | *_stddev* | *_cv* | name) continue ;;
  *BM_ChainFrameTwoPaths*) ;;
  *) continue ;;
  esac
  case "$unit" in
  ns) real=$(bench_calc "$real / 1000" '%.4f') ;;
  ms) real=$(bench_calc "$real * 1000" '%.4f') ;;
  esac
  runs+=("$real")
  balls="$(awk -F, '{ print $(NF - 1) }' <<<"$rest")"
  lost="$(awk -F, '{ print $NF }' <<<"$rest")"
done <"$csv"
if [ ${#runs[@]} -eq 0 ]; then
  echo "no BM_ChainFrameTwoPaths/150 results in:" >&2
  cat "$csv" >&2
  exit 1
fi
us=$(bench_median "${runs[@]}")
ms=$(bench_calc "$us / 1000" '%.4f')
echo "  repetitions (us per frame): ${runs[*]}; $balls balls on the board, $lost lost into a hole"
echo "one frame, two 150-ball chains: ${ms} ms (median of ${#runs[@]} repetitions; goal <= 0.25 ms)"
bench_figure chain_frame_ms "$ms" ms "<= 0.25 ms"

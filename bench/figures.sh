#!/usr/bin/env bash
# Every speed and memory figure of docs/benchmarks.md for two builds, and a before/after
# table (markdown) of them.
#
#   bench/figures.sh [BEFORE_EXE] AFTER_EXE
#   bench/figures.sh                          (build/release/zindra alone)
#
# Runs each script of bench/ and tools/peer_compare.sh for BEFORE, then for AFTER, figure
# by figure (so the two builds of a figure are measured minutes apart, under the same
# machine load), one at a time. FIGURES_PASSES=N (default 1) does that N times, the order
# of the two builds alternating (before-after, after-before, ...), and reports the median
# of each figure over the passes: on a machine whose load changes, that is fairer. Everything they print goes to a folder of logs
# (FIGURES_LOGS, default build/bench-tools/figures-DATE); the table is printed at the end
# and saved there as table.md. FIGURES_ONLY="headless_speed first_frame ..." runs only
# those scripts. The scripts' own settings (BENCH_ROUNDS, PEER_SECONDS, ...) apply to all;
# one pass takes about 8 minutes on a 15-core machine, more on 2 cores.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

bench_help "${1:-}"
if [ $# -gt 2 ]; then
  echo "usage: bench/figures.sh [BEFORE_EXE] AFTER_EXE" >&2
  exit 2
fi
bench_install_deps zaz imagemagick libx11-dev libxdamage-dev
sides=() exes=()
if [ $# -eq 2 ]; then
  sides=(before after)
  exes=("$(bench_exe "$1")" "$(bench_exe "$2")") || exit 1
else
  sides=(after)
  exes=("$(bench_exe "${1:-}")") || exit 1
fi
LOGS="${FIGURES_LOGS:-$BENCH_ROOT/build/bench-tools/figures-$(date +%Y%m%d-%H%M%S)}"
mkdir -p "$LOGS"
SCRIPTS=(headless_speed first_frame memory_headless memory_window memory_offscreen peer_compare chain_frame)
read -r -a ONLY <<<"${FIGURES_ONLY:-${SCRIPTS[*]}}"

script_path() {
  if [ "$1" = peer_compare ]; then echo "$BENCH_ROOT/tools/peer_compare.sh"; else echo "$BENCH_ROOT/bench/$1.sh"; fi
}

start=$(date +%s)
machine_before="$(bench_machine_line)"
for i in "${!sides[@]}"; do echo "${sides[$i]}: ${exes[$i]}"; done
echo "logs: $LOGS"
PASSES="${FIGURES_PASSES:-1}"
for script in "${ONLY[@]}"; do
  for pass in $(seq 1 "$PASSES"); do
    order=("${!sides[@]}")
    [ $((pass % 2)) = 0 ] && [ ${#sides[@]} = 2 ] && order=(1 0)
    for i in "${order[@]}"; do
      side="${sides[$i]}"
      log="$LOGS/$script-$side-$pass.log"
      echo "-- $script ($side, pass $pass)"
      PEER_SHOTS="$LOGS/peer-shots-$side-$pass" "$(script_path "$script")" "${exes[$i]}" >"$log" 2>&1
      status=$?
      grep -v '^figure ' "$log" | grep 'goal' | sed 's/^/   /'
      [ $status -ne 0 ] && echo "   FAILED (status $status): see $log"
    done
  done
done
machine_after="$(bench_machine_line)"

# value SIDE KEY: the figure's value from that side's logs (the median over the passes),
# "-" when missing.
value() {
  local vs
  read -r -a vs <<<"$(cat "$LOGS"/*-"$1"-[0-9]*.log 2>/dev/null |
    awk -v k="$2" '$1 == "figure" && $2 == k && $3 != "-" { printf "%s ", $3 }')"
  if [ ${#vs[@]} -eq 0 ]; then echo -; else bench_median "${vs[@]}"; fi
}
unit() {
  cat "$LOGS"/*.log 2>/dev/null | awk -v k="$1" '$1 == "figure" && $2 == k { u = $4 } END { print u }'
}

# row LABEL KEY GOAL
row() {
  local label="$1" key="$2" goal="$3" u cells=() vals=() v
  u="$(unit "$key")"
  [ "$u" = x ] && u="" || u=" $u"
  for side in "${sides[@]}"; do
    v="$(value "$side" "$key")"
    vals+=("$v")
    if [ "$v" = - ]; then cells+=("-"); else cells+=("$v$u"); fi
  done
  [ "$u" = "" ] && for j in "${!cells[@]}"; do [ "${cells[$j]}" != - ] && cells[$j]="${cells[$j]}x"; done
  local line="| $label | $goal |"
  for c in "${cells[@]}"; do line+=" $c |"; done
  if [ ${#sides[@]} -eq 2 ]; then
    if [ "${vals[0]}" != - ] && [ "${vals[1]}" != - ] && [ "$(bench_calc "${vals[0]} != 0" '%d')" = 1 ]; then
      line+=" $(bench_calc "${vals[1]} / ${vals[0]}" '%.2f')x |"
    else
      line+=" |"
    fi
  fi
  echo "$line"
}

note_first_frame=""
for side in "${sides[@]}"; do
  if cat "$LOGS"/first_frame-"$side"-[0-9]*.log 2>/dev/null | grep -q 'has no --report-first-frame'; then
    note_first_frame+="${note_first_frame:+ }The $side build has no --report-first-frame: its first-frame figures are whole \`--frames 1\` runs (shutdown included)."
  fi
done

{
  echo
  if [ ${#sides[@]} -eq 2 ]; then
    echo "| Figure | Goal | Before | After | After / before |"
    echo "|---|---|---|---|---|"
  else
    echo "| Figure | Goal | Measured |"
    echo "|---|---|---|"
  fi
  row "Headless bot level, simulated / wall time" headless_speed ">= 2000x"
  row "  wall time per headless frame" headless_us_per_frame "<= 8.3 us"
  row "  CPU time per headless frame (all threads)" headless_cpu_us_per_frame "-"
  row "Start to a level's first frame in a window, fresh data folder" first_frame_ms "<= 200 ms"
  row "  its CPU time (user+system)" first_frame_cpu_s "-"
  row "  the same, warm data folder" first_frame_warm_ms "<= 200 ms"
  row "  its CPU time, warm" first_frame_warm_cpu_s "-"
  row "  whole \`--level 1 --frames 1\` run, fresh data folder" frames1_run_ms "-"
  row "Peak memory, headless bot level" memory_headless_mb "<= 50 MB"
  row "Peak memory, a level in a window" memory_window_mb "<= 150 MB"
  row "  frames/s of that window run (start-up included)" window_fps "60"
  row "Peak memory, a whole level drawn offscreen" memory_offscreen_mb "<= 150 MB"
  row "CPU per frame per pixel in a window, zindra / zaz" peer_ratio "<= 1x"
  row "  zindra, CPU ms per frame per megapixel" peer_zindra_ms_per_frame_mp "<= zaz"
  row "  zaz, the same (measured beside each build)" peer_zaz_ms_per_frame_mp "-"
  row "  zindra frames/s during that measurement" peer_zindra_fps "60"
  row "One frame, two 150-ball chains (Google Benchmark)" chain_frame_ms "<= 0.25 ms"
  echo
  echo "Medians (of each script's runs$([ "$PASSES" -gt 1 ] && echo ", then over $PASSES passes")); lower is better except for simulated / wall time. At the start: $machine_before; at the end: $machine_after."
  [ -n "$note_first_frame" ] && echo "$note_first_frame"
  echo "Took $(($(date +%s) - start)) s; logs in $LOGS."
} | tee "$LOGS/table.md"

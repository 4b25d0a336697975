#!/usr/bin/env bash
# The browser build as a phone sees it: the compressed download before the first screen,
# the time to the first frame in headless chromium, and the frame time mid-level.
#
#   bench/web_page.sh
#
# Measures build/web (./web.sh --build-only makes it) by running the end-to-end play of
# level 1 (scripts/web_e2e.sh, web/e2e/play_level.mjs) BENCH_ROUNDS times (default 3),
# one at a time, each in a fresh chromium profile, and reports medians of its figures:
#   first frame   ms from the page's start to the game's first frame, as the game logs it
#                 (a fresh profile: nothing cached), and again after a reload (cached)
#   frame work    the game's work in one animation frame mid-level (median and 95th
#                 percentile over three seconds of level 1)
#   frame gap     the time between two animation frames there: headless chromium draws
#                 WebGL on its software renderer, so this is the machine's pace, not a phone's
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

bench_help "${1:-}"
ROUNDS="${BENCH_ROUNDS:-3}"
bench_init

echo "== the browser build in headless chromium: $BENCH_ROOT/build/web"
echo "$ROUNDS rounds, one at a time"
bench_machine_line
names=(first_screen_gzip firstFrameMs reloadFirstFrameMs workMedianMs workP95Ms intervalMedianMs)
declare -A values
for round in $(seq 1 "$ROUNDS"); do
  out="$BENCH_TMP/round-$round"
  if ! "$BENCH_ROOT/scripts/web_e2e.sh" "$out" >"$BENCH_TMP/log-$round" 2>&1; then
    echo "round $round failed:" >&2
    tail -n 20 "$BENCH_TMP/log-$round" >&2
    exit 1
  fi
  line=$(node -e '
    const f = require(process.argv[1]);
    console.log([f.firstScreenGzip, f.firstFrameMs, f.reloadFirstFrameMs, f.midLevel.workMedianMs,
                 f.midLevel.workP95Ms, f.midLevel.intervalMedianMs].map((v) => Number(v).toFixed(1)).join(" "));
  ' "$out/figures.json")
  echo "  round $round: $line"
  read -r -a got <<<"$line"
  for i in "${!names[@]}"; do values[${names[$i]}]+="${got[$i]} "; done
done

median() { bench_median ${values[$1]}; }
gzip_mb=$(bench_calc "$(median first_screen_gzip) / 1048576" '%.2f')
echo "first screen download: ${gzip_mb} MB compressed (goal <= 3 MB)"
echo "first frame: $(median firstFrameMs) ms fresh, $(median reloadFirstFrameMs) ms after a reload"
echo "frame work mid-level: $(median workMedianMs) ms median, $(median workP95Ms) ms 95th percentile;" \
  "frames $(median intervalMedianMs) ms apart"
bench_figure web_first_screen_mb "$gzip_mb" MB "<= 3 MB"
bench_figure web_first_frame_ms "$(median firstFrameMs)" ms "-"
bench_figure web_reload_first_frame_ms "$(median reloadFirstFrameMs)" ms "-"
bench_figure web_frame_work_ms "$(median workMedianMs)" ms "-"
bench_figure web_frame_work_p95_ms "$(median workP95Ms)" ms "-"

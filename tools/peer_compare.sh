#!/usr/bin/env bash
# CPU per frame per pixel in a window, zindra against the genre peer zaz (Debian's `zaz`
# package), both under the same Xvfb, one after the other, at (nearly) the same window
# pixel count, during play.
#
#   tools/peer_compare.sh [ZINDRA_EXE]      (default build/release/zindra)
#
# What it does:
#  - installs what is missing (zaz, Xvfb, xdotool, ImageMagick, the X headers for
#    bench/x_frames.c) through scripts/deps.sh, and builds bench/x_frames.c;
#  - starts one Xvfb, screen PEER_SCREEN (default 1024x804: zindra fits its 720x1280 design
#    into 92% of the screen's height, 416x740 = 307,840 pixels, and zaz opens its default
#    640x480 = 307,200 pixels; should zindra's window come out otherwise, it is resized to
#    zaz's pixel count);
#  - zaz, with a fresh HOME (its defaults): clicks Start game, the Easy level set and its
#    first level (its menus at 640x480, found by looking at them), checks from a screenshot
#    that a level is on screen, and plays it by clicking at random points of the cannon's
#    rail about every 0.7 s (its cannon follows the mouse and a click shoots);
#  - zindra: `--level 1 --bot` (its own player) with a fresh data folder;
#  - for each, after PEER_WARMUP seconds (default 5) of play, measures for PEER_SECONDS
#    (default 20; zaz's first level is lost after about 45 s unplayed, so keep
#    warm-up + seconds under 35): the frames it put into its window (bench/x_frames.c, by
#    the X DAMAGE extension: a frame is a window's area of drawing, which needs nothing from
#    either program and counts what both programs' own counters say) and its CPU time
#    (/proc/PID/stat utime+stime, all threads, over the same interval).
# Both draw through Mesa's llvmpipe (no GPU under Xvfb), whose threads are counted in each
# process's CPU time; LP_NUM_THREADS, if set, applies to both. Each program paces itself:
# zaz shows about 100 frames/s on its own, zindra aims at 60; the figure is per frame, so
# the pacing itself does not count, but a program that cannot reach its pace shows as
# frames/s below it. PEER_ROUNDS (default 1) alternates zaz and zindra that many times and
# takes medians.
#
# Prints CPU milliseconds per frame per megapixel of window for both and the ratio
# zindra / zaz (goal: at most 1). What each window showed at the end of its measurement is
# saved in PEER_SHOTS (default build/bench-tools/peer-shots/NAME-ROUND.png).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../bench/lib.sh"

bench_help "${1:-}"
bench_install_deps zaz imagemagick libx11-dev libxdamage-dev
EXE="$(bench_exe "${1:-}")" || exit 1
ZAZ="${PEER_ZAZ:-/usr/games/zaz}"
SCREEN="${PEER_SCREEN:-1024x804}"
WARMUP="${PEER_WARMUP:-5}"
SECONDS_MEASURED="${PEER_SECONDS:-20}"
ROUNDS="${PEER_ROUNDS:-1}"
SHOTS="${PEER_SHOTS:-$BENCH_ROOT/build/bench-tools/peer-shots}"
bench_init
X_FRAMES="$(bench_x_frames)" || exit 1
bench_start_xvfb "$SCREEN" || exit 1

echo "== CPU per frame per pixel in a window: zindra $EXE against zaz ($ZAZ)"
echo "Xvfb $DISPLAY ($SCREEN), warm-up ${WARMUP} s, measured ${SECONDS_MEASURED} s, $ROUNDS rounds"
bench_machine_line

# A press and a release with time between, as a person clicks (zaz's menus miss a bare click).
press() {  # WINDOW X Y
  xdotool mousemove --window "$1" "$2" "$3" 2>/dev/null
  sleep 0.1
  xdotool mousedown 1 2>/dev/null
  sleep 0.15
  xdotool mouseup 1 2>/dev/null
}

# The mean of the blue channel of a window, 0..1: zaz's menus are bright blue (0.5 and
# more), its levels dark (about 0.2).
mean_blue() {
  xwd -silent -id "$1" | convert xwd:- -format '%[fx:mean.b]' info: 2>/dev/null
}

# measure NAME PID WINDOW: waits the warm-up, then runs x_frames; sets M_FRAMES M_WALL M_CPU
# M_W M_H.
measure() {
  local name="$1" pid="$2" win="$3" line
  sleep "$WARMUP"
  line="$("$X_FRAMES" "$win" "$pid" "$SECONDS_MEASURED")" || return 1
  if grep -q 'ended=1' <<<"$line"; then
    echo "$name ended during the measurement: $line" >&2
    return 1
  fi
  M_FRAMES="$(sed 's/.*frames=\([0-9.]*\).*/\1/' <<<"$line")"
  M_WALL="$(sed 's/.*wall=\([0-9.]*\).*/\1/' <<<"$line")"
  M_CPU="$(sed 's/.*cpu=\([0-9.]*\).*/\1/' <<<"$line")"
  M_W="$(sed 's/.*width=\([0-9]*\).*/\1/' <<<"$line")"
  M_H="$(sed 's/.*height=\([0-9]*\).*/\1/' <<<"$line")"
  if [ "$(bench_calc "$M_FRAMES < 1" '%d')" = 1 ]; then
    echo "$name showed no frame: $line" >&2
    return 1
  fi
  M_PER_MP=$(bench_calc "$M_CPU * 1000 / $M_FRAMES / ($M_W * $M_H / 1e6)" '%.2f')
  M_FPS="$(bench_calc "$M_FRAMES / $M_WALL" '%.1f')"
  printf '  %-7s %4dx%-4d %7.1f frames in %6.2f s (%5s frames/s), %6.2f s CPU (%4.2f CPU-s per s): %6.2f ms CPU per frame, %s ms per frame per megapixel\n' \
    "$name" "$M_W" "$M_H" "$M_FRAMES" "$M_WALL" "$M_FPS" "$M_CPU" \
    "$(bench_calc "$M_CPU / $M_WALL")" "$(bench_calc "$M_CPU * 1000 / $M_FRAMES" '%.2f')" "$M_PER_MP"
  # What the window showed at the end, for a person to check.
  mkdir -p "$SHOTS"
  xwd -silent -id "$win" | convert xwd:- "$SHOTS/$name-$ROUND.png" 2>/dev/null
}

# Starts zaz with a fresh HOME and clicks into its first level; sets ZAZ_PID and ZAZ_WIN.
start_zaz_level() {  # ROUND ATTEMPT
  local home="$BENCH_TMP/zaz-home-$1-$2" log="$BENCH_TMP/zaz-$1-$2.log" blue
  mkdir -p "$home"
  (cd "$BENCH_TMP" && HOME="$home" exec "$ZAZ" >"$log" 2>&1) &
  ZAZ_PID=$!
  if ! ZAZ_WIN="$(bench_window_of "$ZAZ_PID")"; then
    echo "zaz opened no window:" >&2
    grep -v '^ALSA' "$log" >&2
    bench_stop_pid "$ZAZ_PID"
    return 1
  fi
  sleep 3
  press "$ZAZ_WIN" 413 299 # Start game
  sleep 2
  press "$ZAZ_WIN" 300 340 # the Easy level set
  sleep 2
  press "$ZAZ_WIN" 150 350 # its first level
  sleep 2
  blue="$(mean_blue "$ZAZ_WIN")"
  if [ -z "$blue" ] || [ "$(bench_calc "$blue > 0.4" '%d')" = 1 ]; then
    mkdir -p "$SHOTS"
    xwd -silent -id "$ZAZ_WIN" | convert xwd:- "$SHOTS/zaz-not-in-a-level.png" 2>/dev/null
    echo "zaz does not seem to be in a level (mean blue ${blue:-?}); its window is in $SHOTS/zaz-not-in-a-level.png" >&2
    bench_stop_pid "$ZAZ_PID"
    return 1
  fi
}

run_zaz() {  # ROUND
  local clicker status
  start_zaz_level "$1" 1 || { echo "trying zaz once more" >&2; start_zaz_level "$1" 2; } || return 1
  (
    while kill -0 "$ZAZ_PID" 2>/dev/null; do
      press "$ZAZ_WIN" $((40 + RANDOM % 560)) 400
      sleep 0.45
    done
  ) &
  clicker=$!
  measure zaz "$ZAZ_PID" "$ZAZ_WIN"
  status=$?
  kill "$clicker" 2>/dev/null
  wait "$clicker" 2>/dev/null
  bench_stop_pid "$ZAZ_PID"
  ZAZ_PIXELS=$((M_W * M_H))
  return $status
}

run_zindra() {  # ROUND
  local pid win w h pixels
  "$EXE" --level 1 --bot --data-dir "$BENCH_TMP/zindra-data-$1" >"$BENCH_TMP/zindra-$1.log" 2>&1 &
  pid=$!
  if ! win="$(bench_window_of "$pid")"; then
    echo "zindra opened no window:" >&2
    cat "$BENCH_TMP/zindra-$1.log" >&2
    return 1
  fi
  read -r w h < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
  pixels=$((w * h))
  if [ -n "${ZAZ_PIXELS:-}" ] && [ "$(bench_calc "($pixels - $ZAZ_PIXELS) / $ZAZ_PIXELS > 0.02 || ($ZAZ_PIXELS - $pixels) / $ZAZ_PIXELS > 0.02" '%d')" = 1 ]; then
    # zindra's window at its own shape, with zaz's pixel count.
    local nw nh
    nw=$(bench_calc "sqrt($ZAZ_PIXELS * $w / $h)" '%.0f')
    nh=$(bench_calc "$ZAZ_PIXELS / $nw" '%.0f')
    echo "  zindra's window is ${w}x${h}: resized to ${nw}x${nh}"
    xdotool windowsize "$win" "$nw" "$nh"
  fi
  measure zindra "$pid" "$win"
  local status=$?
  bench_stop_pid "$pid"
  grep -m 1 'GL context' "$BENCH_TMP/zindra-$1.log" | sed 's/^/  zindra: /'
  return $status
}

zaz_mp=() zindra_mp=() ratios=() zindra_fps=() zaz_fps=()
for ROUND in $(seq 1 "$ROUNDS"); do
  round=$ROUND
  run_zaz "$round" || exit 1
  zaz_mp+=("$M_PER_MP")
  zaz_fps+=("$M_FPS")
  run_zindra "$round" || exit 1
  zindra_mp+=("$M_PER_MP")
  zindra_fps+=("$M_FPS")
  ratios+=("$(bench_calc "${zindra_mp[-1]} / ${zaz_mp[-1]}" '%.2f')")
done

ratio=$(bench_median "${ratios[@]}")
echo "CPU per frame per megapixel: zindra $(bench_median "${zindra_mp[@]}") ms, zaz $(bench_median "${zaz_mp[@]}") ms"
echo "zindra / zaz: ${ratio}x (goal <= 1x)"
echo "  frames/s: zindra $(bench_median "${zindra_fps[@]}") (aims at 60), zaz $(bench_median "${zaz_fps[@]}")"
bench_figure peer_ratio "$ratio" x "<= 1x (zaz)"
bench_figure peer_zindra_ms_per_frame_mp "$(bench_median "${zindra_mp[@]}")" ms "<= zaz's"
bench_figure peer_zaz_ms_per_frame_mp "$(bench_median "${zaz_mp[@]}")" ms "-"
bench_figure peer_zindra_fps "$(bench_median "${zindra_fps[@]}")" frames/s "60"

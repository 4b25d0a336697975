# shellcheck shell=bash
# Shared by the scripts in bench/ and tools/peer_compare.sh; sourced, not run.
#
# Every script prints its figures in two forms: a sentence for people, and one line per
# figure that bench/figures.sh collects:
#   figure KEY VALUE UNIT | GOAL
# VALUE is a plain number (or "-" when it could not be measured).

BENCH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/deps.sh
source "$BENCH_ROOT/scripts/deps.sh"

BENCH_DEFAULT_EXE="$BENCH_ROOT/build/release/zindra"

# For -h or --help: prints the calling script's header comment and exits.
bench_help() {
  case "${1:-}" in -h | --help)
    sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 0
    ;;
  esac
}

# What the scripts need on top of the game's own packages (scripts/deps.sh).
bench_install_deps() {
  zindra_install_deps time xvfb xauth x11-utils xdotool "$@"
}

# The zindra to measure: the argument, else build/release/zindra (built like ./play.sh
# does, with the benchmarks, when it is not there yet). Prints its absolute path.
bench_exe() {
  local exe="${1:-}"
  if [ -z "$exe" ]; then
    exe="$BENCH_DEFAULT_EXE"
    if [ ! -x "$exe" ]; then
      echo "building $exe (Release)" >&2
      cmake -S "$BENCH_ROOT" -B "$BENCH_ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DZINDRA_TESTS=OFF >/dev/null
      cmake --build "$BENCH_ROOT/build/release" -j "$(zindra_jobs)" --target zindra zindra_bench >&2
    fi
  fi
  if [ ! -x "$exe" ]; then
    echo "no zindra program at $exe" >&2
    return 1
  fi
  (cd "$(dirname "$exe")" && echo "$(pwd)/$(basename "$exe")")
}

# BENCH_TMP: a folder removed when the script ends (with the Xvfb it started). Call it in
# the script itself, not in $(...).
bench_init() {
  if [ -z "${BENCH_TMP:-}" ]; then
    BENCH_TMP="$(mktemp -d "${TMPDIR:-/tmp}/zindra-bench.XXXXXX")"
    trap bench_cleanup EXIT
    trap 'exit 130' INT TERM
  fi
}

bench_cleanup() {
  bench_stop_xvfb
  [ -n "${BENCH_TMP:-}" ] && rm -rf "$BENCH_TMP"
  BENCH_TMP=""
}

bench_now_ns() { date +%s%N; }

# The median of the numbers given (the mean of the middle two for an even count).
bench_median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "-"; exit }
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The smallest and the largest, as "MIN..MAX".
bench_range() {
  printf '%s\n' "$@" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo ".." hi }'
}

# Floating-point arithmetic: bench_calc 'expression' [printf format].
bench_calc() { awk "BEGIN { printf \"${2:-%.4g}\", ($1) }"; }

bench_figure() {  # KEY VALUE UNIT GOAL
  echo "figure $1 $2 $3 | $4"
}

# Runs a command with /usr/bin/time; sets BENCH_WALL (s, from the shell's clock), BENCH_CPU
# (user+system s) and BENCH_PEAK_KB (peak resident memory). Its stdout and stderr go to
# $BENCH_OUT and $BENCH_ERR (files). Returns the command's status.
bench_run() {
  local dir="${BENCH_TMP:?bench_init first}" timing status start end user sys
  timing="$dir/time.txt"
  BENCH_OUT="$dir/out.txt"
  BENCH_ERR="$dir/err.txt"
  start=$(bench_now_ns)
  /usr/bin/time -o "$timing" -f '%U %S %M' "$@" >"$BENCH_OUT" 2>"$BENCH_ERR"
  status=$?
  end=$(bench_now_ns)
  BENCH_WALL=$(bench_calc "$((end - start)) / 1e9" '%.4f')
  read -r user sys BENCH_PEAK_KB < <(tail -n 1 "$timing")
  BENCH_CPU=$(bench_calc "$user + $sys" '%.2f')
  return $status
}

# Starts one Xvfb (a free display number; screen WxH, 24 bits) and points DISPLAY at it.
# It is stopped when the script ends.
bench_start_xvfb() {
  local size="${1:-1280x1024}" dir="${BENCH_TMP:?bench_init first}" fd_file i
  fd_file="$dir/xvfb-display"
  : >"$fd_file"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fd_file" >"$dir/xvfb.log" 2>&1 &
  BENCH_XVFB_PID=$!
  for i in $(seq 1 100); do
    [ -s "$fd_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$fd_file" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$fd_file")"
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb on $DISPLAY does not answer" >&2
  return 1
}

bench_stop_xvfb() {
  if [ -n "${BENCH_XVFB_PID:-}" ]; then
    kill "$BENCH_XVFB_PID" 2>/dev/null
    wait "$BENCH_XVFB_PID" 2>/dev/null
    BENCH_XVFB_PID=""
  fi
}

# Ends a process this script started: TERM, then KILL if it is still there after 3 s.
bench_stop_pid() {
  local pid="$1" i
  kill "$pid" 2>/dev/null || return 0
  for i in $(seq 1 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

# bench/x_frames.c built into build/bench-tools (again when the source is newer). Prints its path.
bench_x_frames() {
  local out="$BENCH_ROOT/build/bench-tools/x_frames" src="$BENCH_ROOT/bench/x_frames.c"
  if [ ! -x "$out" ] || [ "$src" -nt "$out" ]; then
    mkdir -p "$(dirname "$out")"
    cc -O2 -o "$out" "$src" -lX11 -lXdamage -lXfixes || return 1
  fi
  echo "$out"
}

# The first visible window of a process, waiting up to 30 s for it. Prints its id.
bench_window_of() {
  local pid="$1" i win
  for i in $(seq 1 300); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$win" ] && { echo "$win"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Whether this zindra knows an option (from its --help).
bench_has_option() {
  "$1" --help 2>/dev/null | grep -q -- "$2"
}

# A line about the machine, for the record: cores, load and the GL renderer Mesa uses.
bench_machine_line() {
  echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)${LP_NUM_THREADS:+, LP_NUM_THREADS=$LP_NUM_THREADS}"
}

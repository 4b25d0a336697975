#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UBSan) in build/fuzz and runs
# each one for SECONDS (default 20), all at once, from the seed corpus in fuzz/corpus.
#
#   scripts/fuzz.sh [SECONDS] [TARGET ...]      e.g. scripts/fuzz.sh 600 level settings
#
# New inputs that reach new code collect in build/fuzz/corpus/<target> and are reused by
# the next run; an input that crashes, leaks, times out or breaks a property is written to
# build/fuzz/findings/<target>/ and the script exits non-zero. docs/fuzzing.md has more.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zindra_install_deps clang libclang-rt-14-dev llvm

seconds="${1:-20}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(level recipe picture picture_name settings cipher art_cache remote)
fi

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZINDRA_FUZZ=ON \
  -DZINDRA_TESTS=OFF -DZINDRA_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$(zindra_jobs)" --target "${targets[@]/%/_fuzzer}"

# The field names of a JSON format, for the targets that read one.
dictionary_of() {
  case "$1" in
    level | recipe | settings | remote) echo "-dict=fuzz/dicts/$1.dict" ;;
  esac
}

# The largest single allocation a target may make before it counts as a finding: pictures are
# capped well below this, so a decoder asking for more has been fooled by its input.
allocation_limit_of() {
  case "$1" in
    picture | art_cache) echo "-malloc_limit_mb=96" ;;
  esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

pids=()
for target in "${targets[@]}"; do
  work="build/fuzz/corpus/$target"
  findings="build/fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  # 64 KiB inputs reach every path of these readers while keeping runs quick; an input that
  # takes 10 s or 2 GB is a finding in itself.
  build/fuzz/fuzz/"${target}_fuzzer" "$work" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$findings/" -print_final_stats=1 $(dictionary_of "$target") $(allocation_limit_of "$target") \
    >"build/fuzz/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  log="build/fuzz/$target.log"
  if wait "${pids[$i]}"; then status="ok"; else status="FINDING"; failed=1; fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")"
  corpus="$(find "build/fuzz/corpus/$target" -type f | wc -l)"
  printf '%-14s %-8s %12s runs  %6s inputs in corpus\n' "$target" "$status" "$runs" "$corpus"
  if [ "$status" != "ok" ]; then
    grep -E 'ERROR|SUMMARY|property broken|Test unit written' "$log" | head -n 20 | sed 's/^/    /'
    echo "    whole log: $log"
  fi
done
exit "$failed"

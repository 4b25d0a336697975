#!/usr/bin/env bash
# Installs what is missing, builds the tests (Debug, with AddressSanitizer and
# UndefinedBehaviorSanitizer), runs every test through CTest, builds the browser game and
# plays it in chromium as a phone (scripts/web_e2e.sh), then runs every fuzz target
# briefly (docs/fuzzing.md) so a reader of outside data that breaks shows here.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
zindra_install_deps xvfb xauth clang libclang-rt-14-dev llvm

cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DZINDRA_SANITIZE=ON -DZINDRA_BENCH=OFF >/dev/null
cmake --build build/debug -j "$(zindra_jobs)"
# The Release game and benchmarks too, so a change that only breaks ./play.sh shows here.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZINDRA_TESTS=OFF >/dev/null
cmake --build build/release -j "$(zindra_jobs)"
# Everything once more with clang, so code that only one of the two compilers takes shows here.
CC=clang CXX=clang++ cmake -S . -B build/clang -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/clang -j "$(zindra_jobs)"

(cd build/debug && ctest --output-on-failure -j "$(zindra_jobs)" "$@")

# The browser build, with the Release build's tools, and the game played in it.
ZINDRA_WEB_HOST=build/release ./web.sh --build-only
scripts/web_e2e.sh

scripts/fuzz.sh "${ZINDRA_FUZZ_SECONDS:-20}"

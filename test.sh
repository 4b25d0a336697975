#!/usr/bin/env bash
# Installs what is missing, builds the tests (Debug, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
zindra_install_deps xvfb xauth

cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DZINDRA_SANITIZE=ON -DZINDRA_BENCH=OFF >/dev/null
cmake --build build/debug -j "$(zindra_jobs)"
# The Release game and benchmarks too, so a change that only breaks ./play.sh shows here.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZINDRA_TESTS=OFF >/dev/null
cmake --build build/release -j "$(zindra_jobs)"

cd build/debug
ctest --output-on-failure -j "$(zindra_jobs)" "$@"

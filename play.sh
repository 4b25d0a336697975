#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it.
# Any arguments are passed to the game, e.g. ./play.sh --level 3
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
zindra_install_deps

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZINDRA_TESTS=OFF >/dev/null
cmake --build build/release -j "$(zindra_jobs)" --target zindra
exec ./build/release/zindra "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the browser game into build/web (zindra.js, zindra.wasm,
# zindra.data and index.html) and serves it on http://127.0.0.1:${ZINDRA_WEB_PORT:-8080}/.
# --build-only stops after the build.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/web_deps.sh
zindra_install_deps
zindra_web_deps
jobs="${ZINDRA_JOBS:-$(zindra_jobs)}"

# The programs the build runs (sound lengths, painted pictures), for this machine: from a
# desktop Release build already configured when ZINDRA_WEB_HOST names one (./test.sh's),
# else from build/web-host.
host="${ZINDRA_WEB_HOST:-build/web-host}"
if [ -z "${ZINDRA_WEB_HOST:-}" ]; then
  cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DZINDRA_TESTS=OFF -DZINDRA_BENCH=OFF >/dev/null
fi
cmake --build "$host" -j "$jobs" --target sound_lengths paint_art

emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release \
  -DZINDRA_WEB_DEPS="$ZINDRA_WEB_DEPS/prefix" -DZINDRA_HOST_TOOLS="$(realpath "$host")/tools" >/dev/null
cmake --build build/web -j "$jobs" --target zindra

[ "${1:-}" = "--build-only" ] && exit 0
port="${ZINDRA_WEB_PORT:-8080}"
echo "Serving build/web on http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web

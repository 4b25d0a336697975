#!/usr/bin/env bash
# Plays the browser build (build/web, made by ./web.sh --build-only) in Debian's chromium as
# a phone: web/e2e/play_level.mjs. Installs chromium, npm and the script's one npm package
# (puppeteer-core, which drives the system's chromium) when they are missing. Screenshots
# and figures go to the folder named, build/web-e2e by default.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
zindra_install_deps chromium
# A Node.js from elsewhere brings its own npm, which Debian's npm package conflicts with.
command -v npm >/dev/null || zindra_install_deps npm
if [ ! -f build/web/zindra.js ]; then
  echo "No browser build in build/web: run ./web.sh --build-only first" >&2
  exit 1
fi
# The packages as the lock file pins them, fetched again only when the lock changed.
stamp=web/e2e/node_modules/.zindra-lock
if ! cmp -s web/e2e/package-lock.json "$stamp" 2>/dev/null; then
  (cd web/e2e && npm ci --no-audit --no-fund --loglevel=error)
  cp web/e2e/package-lock.json "$stamp"
fi
node web/e2e/play_level.mjs "${1:-build/web-e2e}"

# Installs what the browser build needs and builds, once, the libraries Debian ships only
# for the host: SDL2 and mbedTLS, each from Debian's own source package, compiled with
# emscripten into build/web-deps/prefix. Sourced by web.sh after scripts/deps.sh.

# python3 runs emscripten's file packager and serves the page.
ZINDRA_WEB_PACKAGES=(emscripten node-acorn dpkg-dev python3)
ZINDRA_WEB_DEPS="${ZINDRA_WEB_DEPS:-$PWD/build/web-deps}"

zindra_web_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# `apt-get source` needs source entries for the suite the binary packages come from. A
# system that lists its sources the old one-line way gets one-line source entries, one in
# the deb822 way gets a deb822 file; either names the same mirror and suites.
zindra_web_add_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 1
  fi
  local deb822=/etc/apt/sources.list.d/debian.sources
  if [ -f "$deb822" ]; then
    # Every stanza again with Types: deb-src, and nothing else changed.
    sed -E 's/^Types:.*/Types: deb-src/' "$deb822" |
      zindra_web_sudo tee /etc/apt/sources.list.d/zindra-deb-src.sources >/dev/null
  else
    grep -hE '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' |
      zindra_web_sudo tee /etc/apt/sources.list.d/zindra-deb-src.list >/dev/null
  fi
  echo "Added source entries for apt-get source"
}

zindra_web_install_tools() {
  local missing=() pkg
  for pkg in "${ZINDRA_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  local added=0
  zindra_web_add_deb_src && added=1
  if [ ${#missing[@]} -gt 0 ] || [ $added -eq 1 ]; then
    zindra_web_sudo apt-get update -qq
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive zindra_web_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# zindra_web_build_source SOURCE_PACKAGE BUILT_FILE [cmake options...]: unpacks Debian's
# source package under build/web-deps/src and installs its emscripten build into the
# prefix, unless BUILT_FILE (relative to the prefix) is already there.
zindra_web_build_source() {
  local package=$1 built=$2
  shift 2
  local prefix="$ZINDRA_WEB_DEPS/prefix"
  [ -f "$prefix/$built" ] && return 0
  local src="$ZINDRA_WEB_DEPS/src/$package"
  rm -rf "$src" && mkdir -p "$src"
  echo "Fetching the source of $package"
  (cd "$src" && apt-get source -qq "$package" >/dev/null 2>"$src.log") || {
    cat "$src.log" >&2
    return 1
  }
  local tree
  tree=$(find "$src" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  echo "Building $package for the browser"
  emcmake cmake -S "$tree" -B "$src/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
    >"$src/build.log" 2>&1 &&
    cmake --build "$src/build" -j "${ZINDRA_JOBS:-$(zindra_jobs)}" >>"$src/build.log" 2>&1 &&
    cmake --install "$src/build" >>"$src/build.log" 2>&1 || {
    tail -n 40 "$src/build.log" >&2
    return 1
  }
}

zindra_web_deps() {
  export NODE_PATH=/usr/share/nodejs
  zindra_web_install_tools
  # SDL's emscripten video, events and timers; no threads, since the page runs without them.
  zindra_web_build_source libsdl2 lib/libSDL2.a \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  # Only the library: its programs and tests want a file system and threads the page lacks.
  zindra_web_build_source mbedtls lib/libmbedcrypto.a \
    -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF -DUSE_SHARED_MBEDTLS_LIBRARY=OFF
}

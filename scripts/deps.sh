# Installs the Debian packages Zindra needs that are not there yet. Sourced by
# play.sh and test.sh. Runs apt-get as root, through sudo otherwise, and updates the
# package lists once, only when something is missing.

ZINDRA_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libx11-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libstb-dev libopenal-dev libasound2-dev nlohmann-json3-dev libssl-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xdg-utils
)

zindra_install_deps() {
  local missing=()
  local pkg
  for pkg in "${ZINDRA_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

zindra_jobs() {
  nproc 2>/dev/null || echo 2
}

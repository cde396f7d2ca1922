#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need (only the missing
# ones). As root it runs apt-get; otherwise it prints the command to run.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  libsqlite3-dev            # profile store
  zlib1g-dev                # compressed replay recordings
  libglm-dev                # maths
  libsdl2-dev libsdl2-mixer-dev  # window, input, audio device
  libepoxy-dev              # OpenGL / OpenGL ES function loading
  libimgui-dev              # UI drawing backend and developer overlay
  libstb-dev                # PNG writing, font rasterising
  fonts-dejavu-core         # UI text
  libbullet-dev             # physics
  librecast-dev             # navigation meshes
  libgl1-mesa-dri libegl-mesa0 libgles-dev libegl-dev  # software GL for offscreen rendering
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: missing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: run as root:  apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt may hold the lock for a while (unattended upgrades on a fresh machine).
apt-get -o DPkg::Lock::Timeout=600 update -q
apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"

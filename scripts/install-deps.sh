#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need (only the missing
# ones). As root it runs apt-get; otherwise it prints the command to run.
#
# `install-deps.sh --arm64 SYSROOT` adds the arm64 group: the cross compiler and the user-mode
# emulator as host packages, and the game's libraries as arm64 packages unpacked into the folder
# SYSROOT (the cross build's sysroot and the emulator's library root). They are unpacked rather
# than installed beside the amd64 ones: multiarch needs both architectures of a library at the
# very same version, so on a machine whose amd64 libraries are older than the archive's, apt
# would upgrade dozens of the host's packages (the C library among them) to install them.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  ccache                    # the test command's builds share the objects they have in common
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

# Asked for only by scripts/test-arm64.sh and the arm64 part of the test command.
ARM64_TOOLS=(g++-aarch64-linux-gnu qemu-user-static
             dpkg-dev        # dpkg-source, to unpack the source packages below
             gdb-multiarch)  # to look into a crash under the emulator
ARM64_LIBS=(
  libc6-dev libstdc++-12-dev
  libsqlite3-dev zlib1g-dev libglm-dev
  libsdl2-dev libsdl2-mixer-dev
  libjack-jackd2-dev        # SDL2_mixer's fluidsynth wants one of the two jack packages
  libepoxy-dev libimgui-dev libstb-dev fonts-dejavu-core
  libbullet-dev librecast-dev
  libgtest-dev libgmock-dev
)
# Debian source packages unpacked into SYSROOT/usr/src, for the libraries the arm64 build
# compiles itself with our floating-point flags (engine/nav/nav.cmake and
# engine/physics/physics.cmake say why).
ARM64_SOURCES=(recastnavigation bullet)
sysroot=""
if [ "${1:-}" = "--arm64" ]; then
  sysroot=${2:?"usage: install-deps.sh --arm64 SYSROOT"}
  PACKAGES+=("${ARM64_TOOLS[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Unpacks the arm64 libraries with everything they depend on into $sysroot, resolved by apt as
# for an empty arm64 system (so nothing installed on the host hides a dependency), once per
# change of the package list or of the archive's versions.
lay_sysroot() {
  local plan stamp debs
  local apt_arm64=(-o APT::Architecture=arm64 -o APT::Architectures::=arm64
                   -o Dir::State::status=/dev/null)
  if ! dpkg --print-foreign-architectures | grep -qx arm64 ||
     ! apt-cache "${apt_arm64[@]}" show libc6:arm64 >/dev/null 2>&1; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "install-deps: run as root:  dpkg --add-architecture arm64 && apt-get update"
      exit 1
    fi
    dpkg --add-architecture arm64
    apt-get -o DPkg::Lock::Timeout=600 update -q
  fi
  plan=$(apt-get "${apt_arm64[@]}" -s -q install --no-install-recommends "${ARM64_LIBS[@]}" |
         sed -nE 's/^Inst ([^ ]+) \(([^ ]+) .*/\1=\2/p' | sort)
  [ -n "$plan" ] || { echo "install-deps: apt found no arm64 packages to unpack"; exit 1; }
  plan+=$'\n'"sources: ${ARM64_SOURCES[*]}"
  stamp="$sysroot/.packages"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$plan" ]; then
    echo "install-deps: arm64 sysroot up to date ($(grep -c = <<<"$plan") packages)"
    return
  fi
  echo "install-deps: unpacking $(grep -c = <<<"$plan") arm64 packages into $sysroot"
  debs="$sysroot.debs"
  rm -rf "$sysroot"
  mkdir -p "$sysroot" "$debs"
  # apt-get download drops privileges to _apt, which must be able to write there.
  chmod 777 "$debs" 2>/dev/null || true
  (cd "$debs" && apt-get "${apt_arm64[@]}" download -q $(grep = <<<"$plan" | sed 's/=/:arm64=/') >/dev/null)
  for deb in "$debs"/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  # Absolute links (libz.so -> /lib/...) would point at the host: make them relative.
  local link target
  while IFS= read -r link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
  done < <(find "$sysroot" -type l -lname '/*')
  rm -rf "$debs"
  unpack_sources
  echo "$plan" >"$stamp"
}

# apt-get source with a private list of deb-src lines, so the host's apt setup stays as it is.
unpack_sources() {
  local work="$sysroot.apt" name dsc
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$sysroot/usr/src"
  # The source lines of the archive that the host's own packages come from.
  local codename uri
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  uri=$(apt-cache policy | sed -nE "s#^ *[0-9]+ ([^ ]+) $codename/main $(dpkg --print-architecture) Packages\$#\1#p" | head -1)
  [ -n "$uri" ] || { echo "install-deps: no $codename/main archive in apt's sources"; exit 1; }
  echo "deb-src $uri $codename main" >"$work/sources.list"
  chmod -R 777 "$work" 2>/dev/null || true
  local apt_src=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
                 -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache")
  apt-get "${apt_src[@]}" update -q >/dev/null
  for name in "${ARM64_SOURCES[@]}"; do
    (cd "$work" && apt-get "${apt_src[@]}" source --download-only -q "$name" >/dev/null)
    dsc=$(ls "$work/${name}"_*.dsc | head -1)
    rm -rf "$sysroot/usr/src/$name"
    # apt has checked each file against the archive's signed index.
    dpkg-source -x "$dsc" "$sysroot/usr/src/$name" >/dev/null 2>&1
    echo "install-deps: $(basename "$dsc" .dsc) unpacked into $sysroot/usr/src/$name"
  done
  rm -rf "$work"
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
else
  echo "install-deps: missing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: run as root:  apt-get update && apt-get install -y ${missing[*]}"
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  # Another apt may hold the lock for a while (unattended upgrades on a fresh machine).
  apt-get -o DPkg::Lock::Timeout=600 update -q
  apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi
if [ -n "$sysroot" ]; then
  lay_sysroot
fi

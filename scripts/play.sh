#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and plays it: in a window where there is a
# display, otherwise the headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
mkdir -p build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBK_WERROR=OFF >build.configure.log 2>&1 || { cat build.configure.log; exit 1; }
cmake --build build -j "$(nproc)" --target brakkenfall

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/app/brakkenfall "$@"
else
  echo "play: no display found; running the headless demo"
  exec ./build/app/brakkenfall --headless --demo "$@"
fi

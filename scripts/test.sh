#!/usr/bin/env bash
# Sets up a fresh machine and runs every test: unit tests, playscripts and window tests and the
# layer check of the built tree, in a normal build and again under AddressSanitizer +
# UndefinedBehaviorSanitizer. Both builds treat warnings as errors. Then the ad tests alone under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 900)
}

mkdir -p build build-asan
echo "== build and test (RelWithDebInfo)"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBK_WERROR=ON

# After the build: the check reads what the compiler read (its dependency files) and what each
# target links, as well as the include lines. (ctest above ran it too; this names it alone.)
echo "== layer check"
bash scripts/check-layers.sh . build

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DBK_SANITIZE=ON -DBK_BENCH=OFF -DBK_WERROR=ON

# The phone renderer: the same game on OpenGL ES 3.0, its window tests and a chapter picture,
# which must match the desktop build's picture of the same frame.
echo "== build and test the OpenGL ES configuration (window tests and a chapter screenshot)"
cmake -S . -B build-gles -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBK_GLES=ON -DBK_BENCH=OFF -DBK_WERROR=ON \
  >build-gles.configure.log 2>&1 || { cat build-gles.configure.log; exit 1; }
cmake --build build-gles -j "$jobs" --target window_check
(cd build-gles && ctest --output-on-failure -j "$jobs" --timeout 600 -L window)
build/tests/png_compare build/tests/window_play/chapter.png build-gles/tests/window_play/chapter.png 6

echo "== the ad tests under ThreadSanitizer (the ad networks deliver on threads of their own)"
mkdir -p build-tsan
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBK_TSAN=ON -DBK_BENCH=OFF -DBK_WINDOW=OFF -DBK_WERROR=ON \
  >build-tsan.configure.log 2>&1 || { cat build-tsan.configure.log; exit 1; }
cmake --build build-tsan -j "$jobs" --target ad_tests
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --output-on-failure -j "$jobs" --timeout 600)

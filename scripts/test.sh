#!/usr/bin/env bash
# Sets up a fresh machine and runs every test: unit tests, playscripts and window tests and the
# layer check of the built tree, in a normal build and again under AddressSanitizer +
# UndefinedBehaviorSanitizer. Both builds treat warnings as errors. Then the ad tests alone under
# ThreadSanitizer, and the short part of the arm64 tests (scripts/test-arm64.sh --ci).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
# Every build goes through the compiler cache: the OpenGL ES build differs from the desktop one
# only in engine/sdl and what includes it, so the rest of it is the desktop build's objects.
# Paths are taken relative to the tree, so the builds of any clone share them.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
# The unit tests precompile their common headers; the cache may keep what was built with them.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Line tables only: a failure's stack trace still names files and lines, and the compiler has a
# quarter less to write than with full debug information.
common=(-DBK_WERROR=ON -DBK_PCH=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
        -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1)
configure() {
  local dir=$1
  shift
  mkdir -p "$dir"
  cmake -S . -B "$dir" "${common[@]}" "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
}
run_suite() {
  configure "$@"
  cmake --build "$1" -j "$jobs"
  (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout 900)
}

# Each part's time is printed as the next begins, and the whole at the end.
part_began=$SECONDS
part() {
  [ -z "${part_name:-}" ] || echo "== $part_name: $((SECONDS - part_began)) s"
  part_name=$1 part_began=$SECONDS
  [ -z "$1" ] || echo "== $1"
}
part "build and test (RelWithDebInfo)"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo

# After the build: the check reads what the compiler read (its dependency files) and what each
# target links, as well as the include lines. (ctest above ran it too; this names it alone.)
part "layer check"
bash scripts/check-layers.sh . build

# Every test again, except that the level design checks (generated level playscripts, level
# design tests) try the first level of each kind only: they check level sheets, not code
# (tests/CMakeLists.txt says why).
part "build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DBK_SANITIZE=ON -DBK_BENCH=OFF

# The phone renderer: the same game on OpenGL ES 3.0, its window tests and a chapter picture,
# which must match the desktop build's picture of the same frame.
part "build and test the OpenGL ES configuration (window tests and a chapter screenshot)"
configure build-gles -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBK_GLES=ON -DBK_BENCH=OFF
cmake --build build-gles -j "$jobs" --target window_check
(cd build-gles && ctest --output-on-failure -j "$jobs" --timeout 600 -L window)
build/tests/png_compare build/tests/window_play/chapter.png build-gles/tests/window_play/chapter.png 6

part "the ad tests under ThreadSanitizer (the ad networks deliver on threads of their own)"
configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBK_TSAN=ON -DBK_BENCH=OFF -DBK_WINDOW=OFF
cmake --build build-tsan -j "$jobs" --target ad_tests
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --output-on-failure -j "$jobs" --timeout 600)

# The phones' CPU: the arm64 cross build's engine and kit unit tests, two playscripts and the
# chapter's amd64 recording replayed, under qemu. All of it: scripts/test-arm64.sh.
part "arm64: cross build and the short test part under emulation"
BK_JOBS=$jobs bash scripts/test-arm64.sh --ci
part ""
echo "== the test command passed in $SECONDS s"

#!/usr/bin/env bash
# The phones' CPU on this machine: cross-builds the game and its unit tests for arm64 (aarch64
# Linux) and runs them under qemu's user-mode emulator, with a chosen set of playscripts, then
# replays on arm64 recordings that the amd64 build made (every state digest must match, so a
# match plays the same on a phone as on a desktop).
#
#   scripts/test-arm64.sh        all of it (by hand)
#   scripts/test-arm64.sh --ci   the short part the test command runs: the engine and kit unit
#                                tests, two playscripts and the chapter's cross-CPU replay
#
# BK_JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
part=full
case "${1:-}" in
  --ci) part=ci ;;
  "") ;;
  *) echo "usage: scripts/test-arm64.sh [--ci]" >&2; exit 2 ;;
esac
jobs=${BK_JOBS:-$(nproc)}
started=$SECONDS

sysroot=$root/build-arm64-sysroot
bash scripts/install-deps.sh --arm64 "$sysroot"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

echo "== arm64: cross build"
# Line tables only, as in the test command: a crash under the emulator still names files and
# lines, and the compiler writes a quarter less.
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DBK_ARM64_SYSROOT="$sysroot" \
  -DBK_RECAST_SOURCE="$sysroot/usr/src/recastnavigation" -DBK_BULLET_SOURCE="$sysroot/usr/src/bullet" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DBK_BENCH=OFF \
  -DBK_WERROR=ON "${launcher[@]}" >build-arm64.configure.log 2>&1 || { cat build-arm64.configure.log; exit 1; }
if [ "$part" = ci ]; then
  units=(engine_tests kit_tests)
else
  units=(engine_tests kit_tests services_tests game_tests content_tests app_tests)
fi
cmake --build build-arm64 -j "$jobs" --target brakkenfall "${units[@]}"

# The recordings come from the amd64 build of the same tree.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBK_WERROR=ON "${launcher[@]}" >build.configure.log 2>&1 ||
    { cat build.configure.log; exit 1; }
fi
cmake --build build -j "$jobs" --target brakkenfall
echo "   built in $((SECONDS - started)) s"

# Only the sysroot's C library is loaded (QEMU_LD_PREFIX reaches a child the kernel starts
# through a binfmt entry too).
export QEMU_LD_PREFIX=$sysroot
emu=(qemu-aarch64-static -L "$sysroot")
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=()

# A death test re-executes its binary, which the kernel can start only through a binfmt entry
# for qemu: one is registered where binfmt_misc is mounted and we may write it; elsewhere those
# tests are skipped, and said so.
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e $binfmt/qemu-aarch64 ] && [ -w $binfmt/register ]; then
  printf '%s' ':qemu-aarch64:M::\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-aarch64-static:F' \
    >$binfmt/register 2>/dev/null || true
fi
skip=""
if ! grep -qs '^enabled' $binfmt/qemu-aarch64; then
  skip=$(grep -rlE '(EXPECT|ASSERT)_(EXIT|DEATH)' tests --include='*.cpp' | xargs awk '
    /^TEST(_F)?\(/ { s = $0; sub(/^TEST(_F)?\( */, "", s); split(s, p, /[ ,)]+/); name = p[1] "." p[2] }
    /(EXPECT|ASSERT)_(EXIT|DEATH)/ && name != "" { print name }' | sort -u | paste -sd: -)
  [ -n "$skip" ] && echo "   skipped under emulation (a death test re-executes its binary, and this kernel has no binfmt entry for qemu): ${skip//:/, }"
fi

# Runs "$@" in the background, its output in $logs/$name.log.
pids=()
names=()
spawn() {
  local name=$1
  shift
  ("$@" >"$logs/$name.log" 2>&1) &
  pids+=($!)
  names+=("$name")
}
# Waits for everything spawned, printing each outcome.
collect() {
  local i
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      echo "   ok    ${names[$i]}"
    else
      echo "   FAIL  ${names[$i]}"
      tail -25 "$logs/${names[$i]}.log" | sed 's/^/         /'
      failed+=("${names[$i]}")
    fi
  done
  pids=()
  names=()
}
# At most $jobs at once.
throttle() { while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.5; done; }

echo "== arm64: unit tests under emulation"
for t in "${units[@]}"; do
  throttle
  spawn "$t" "${emu[@]}" "build-arm64/tests/$t" --gtest_brief=1 ${skip:+--gtest_filter=-$skip}
done
collect

echo "== arm64: playscripts under emulation"
game=build-arm64/app/brakkenfall
play=(tests/play/splash.play "--seed 1 build-arm64/tests/play_chapters/chapter1_fight.play")
if [ "$part" = full ]; then
  play+=("--seed 1 build-arm64/tests/play_quick/quick0_soldiers_timer.play"
         "--seed 1 build-arm64/tests/play_quick/quick1_zombies_bombs.play"
         tests/play/team_match.play tests/play/team_free_for_all.play
         tests/play/ads_*.play tests/play/profile.play tests/play/shop_restart.play tests/play/story_win.play)
fi
for p in "${play[@]}"; do
  read -r -a args <<<"$p"
  script=${args[-1]}
  unset 'args[-1]'
  throttle
  spawn "$(basename "$script")" "${emu[@]}" "$game" --headless "${args[@]}" --script "$script"
done
collect

# The same run on both CPUs: recorded by the amd64 build, replayed by the arm64 one, every
# state digest matching. Where one differs, both runs are traced every frame and the first
# field that differs is named (a position, or the velocity, timer, path or AI state behind it).
echo "== arm64: amd64 recordings replayed on arm64"
replay() {
  local name=$1 script=$2 rc=0 line
  build/app/brakkenfall --headless --seed 1 --script "$script" --record "$logs/$name.rec" >"$logs/$name.record.log" 2>&1 ||
    { cat "$logs/$name.record.log"; echo "the amd64 run failed"; return 1; }
  "${emu[@]}" "$game" --headless --replay "$logs/$name.rec" >"$logs/$name.replay.log" 2>&1 || rc=$?
  grep '^replay:' "$logs/$name.replay.log" || { tail -5 "$logs/$name.replay.log"; return 1; }
  [ $rc -eq 0 ] && grep -q 'state digests matched' "$logs/$name.replay.log" && return 0
  grep -q 'differs from the recording at frame\|began at frame' "$logs/$name.replay.log" || return 1
  # Both runs again, traced: the arm64 replay stops where it parts, the amd64 run goes on.
  "${emu[@]}" "$game" --headless --replay "$logs/$name.rec" --trace-state "$logs/$name.arm64.trace" >/dev/null 2>&1 || true
  build/app/brakkenfall --headless --seed 1 --script "$script" --record "$logs/$name.again.rec" \
    --trace-state "$logs/$name.amd64.trace" >/dev/null 2>&1 || true
  line=$( (cmp "$logs/$name.amd64.trace" "$logs/$name.arm64.trace" 2>/dev/null || true) | sed -nE 's/.* line ([0-9]+).*/\1/p')
  if [ -n "$line" ]; then
    echo "first field that differs: amd64 $(sed -n "${line}p" "$logs/$name.amd64.trace" | cut -c1-400)"
    echo "                          arm64 $(sed -n "${line}p" "$logs/$name.arm64.trace" | cut -c1-400)"
  else
    echo "the traces agree as far as the arm64 replay went: what differs is state the trace leaves out"
  fi
  echo "the arm64 replay of the amd64 $name recording differs"
  return 1
}
spawn replay-chapter replay chapter build/tests/play_chapters/chapter1_fight.play
if [ "$part" = full ]; then
  spawn replay-quick replay quick build/tests/play_quick/quick0_soldiers_timer.play
  spawn replay-team replay team tests/play/team_match.play
fi
collect
for r in "$logs"/replay-*.log; do sed "s/^/   $(basename "$r" .log): /" "$r"; done

echo "== arm64: $part part done in $((SECONDS - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "arm64: ${#failed[@]} failed: ${failed[*]}"
  exit 1
fi

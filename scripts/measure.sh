#!/usr/bin/env bash
# Measures what a player feels, on this machine, and prints each figure beside its goal:
# start-up to the first frame and to an interactive main menu, peak memory in the menu and in
# the busiest level (beside a bare SDL+GL window, which is the GL driver's share), frame times
# in the busiest level on software GL pinned to 2 cores, headless simulation speed per mode,
# and the size of the stripped game binary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
cmake -S . -B build-measure -DCMAKE_BUILD_TYPE=Release -DBK_TESTS=OFF >build-measure.configure.log 2>&1 \
  || { cat build-measure.configure.log; exit 1; }
cmake --build build-measure -j "$(nproc)" --target brakkenfall bk_window_bench >/dev/null
game=build-measure/app/brakkenfall
export SDL_VIDEODRIVER=offscreen
pin=(taskset -c 0,1)
m=scripts/measure
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs a command and prints its peak RSS in MiB on the last line of $out/rss.
peak() {
  python3 - "$@" <<'PY' >"$out/run.log" 2>&1
import resource, subprocess, sys
rc = subprocess.call(sys.argv[1:])
print("peak-rss-mib %.1f" % (resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0))
sys.exit(rc)
PY
}
figure() { printf '%-58s %10s   goal %s\n' "$1" "$2" "$3"; }
# The number in the first log line matching "$1 NUMBER$2".
field() { sed -nE "s/.*$1 ([0-9]+(\.[0-9]+)?)$2.*/\1/p" "$out/run.log" | head -1; }

echo "== brakkenfall: measured on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"

peak "${pin[@]}" "$game" --offscreen --size 1280x720 --script "$m/startup.play"
figure "start-up to the first frame (ms)" "$(field 'first frame after' ' ms')" "< 100"
figure "menu on screen after the splash's end (ms)" "$(field 'MainMenu on screen' ' ms')" "< 250"
figure "peak RSS in the menu (MiB)" "$(field 'peak-rss-mib' '')" "< 100"

peak "${pin[@]}" build-measure/bench/window/bk_window_bench --frames 60 --no-world --no-hud
figure "  beside it: a bare SDL+GL window (MiB)" "$(field 'peak-rss-mib' '')" "(the GL driver's share)"

busiest=tdm
peak "${pin[@]}" "$game" --offscreen --size 1280x720 --script "$m/$busiest.play"
figure "busiest level ($busiest), median frame at 1280x720 (ms)" "$(field 'median' ' ms')" "< 5"
figure "busiest level ($busiest), p99 frame at 1280x720 (ms)" "$(field 'p99' ' ms')" "< 10"
figure "peak RSS in the busiest level (MiB)" "$(field 'peak-rss-mib' '')" "< 120"

# Headless speed: game seconds played per wall second, as the pilot's own command times its
# play (start-up and loading do not count); the best of three runs, since a short match on a
# busy machine is noisy.
speed() {
  local name=$1 script=$2 goal=$3 best=0 x
  for _ in 1 2 3; do
    "$game" --headless --script "$script" >"$out/run.log" 2>&1 || true
    x=$(sed -nE 's/.*wall time, ([0-9]+)x real time.*/\1/p' "$out/run.log" | head -1)
    [ -n "$x" ] && [ "$x" -gt "$best" ] && best=$x
  done
  figure "headless $name (x real time)" "$best" "$goal"
}
bash scripts/measure-battery.sh "$game"
speed "story chapter, autopilot" "$m/story_speed.play" ">= 500"
speed "quick timer match, autopilot" "$m/quick_timer_speed.play" ">= 500"
speed "team deathmatch 3 + 3 bots, autopilot" "$m/tdm_speed.play" ">= 300"

strip -o "$out/brakkenfall.stripped" "$game"
figure "stripped game binary, content embedded (MB)" "$(python3 -c "import os; print('%.2f' % (os.path.getsize('$out/brakkenfall.stripped') / 1e6))")" "< 5"

#!/usr/bin/env bash
# Measures what a player feels, on this machine, and prints each figure beside its goal:
# start-up to the first frame, to the main menu on screen and to the menu usable (its loading
# cover lifted), peak memory in the menu and in the busiest levels with the game's own share
# over a bare SDL2 + GL window (the GL driver's share), frame times in the busiest levels on
# software GL with the autopilot playing and on a result panel under an ad, headless
# simulation speed per mode and chapter, and the size of the stripped game binary.
#
# Settings (environment):
#   BK_MEASURE_CORES  the cores every run is pinned to (default: the machine's last two)
#   BK_MEASURE_RUNS   runs per frame and memory figure, whose median is printed (default 5)
#   BK_SPEED_RUNS     runs per headless speed, whose best is printed (default 3; 0 skips the
#                     headless speeds and the battery figures)
#   BK_MEASURE_BUILD  an existing build folder to measure (default: build-measure, a Release
#                     build made here); one without a CMakeCache.txt (binaries kept from an
#                     earlier build, to compare back to back) is measured as it is
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
built=${BK_MEASURE_BUILD:-build-measure}
if [ -z "${BK_MEASURE_BUILD:-}" ]; then
  cmake -S . -B build-measure -DCMAKE_BUILD_TYPE=Release -DBK_TESTS=OFF >build-measure.configure.log 2>&1 \
    || { cat build-measure.configure.log; exit 1; }
fi
[ -f "$built/CMakeCache.txt" ] && cmake --build "$built" -j "$(nproc)" --target brakkenfall bk_bare_window >/dev/null
game=$built/app/brakkenfall
export SDL_VIDEODRIVER=offscreen
last=$(($(nproc) - 1))
cores=${BK_MEASURE_CORES:-$((last > 0 ? last - 1 : 0)),$last}
runs=${BK_MEASURE_RUNS:-5}
speed_runs=${BK_SPEED_RUNS:-3}
pin=(taskset -c "$cores")
m=scripts/measure
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs a command, its output and its peak RSS in MiB (the last line) into $out/run.log.
peak() {
  python3 - "$@" <<'PY' >"$out/run.log" 2>&1
import resource, subprocess, sys
rc = subprocess.call(sys.argv[1:])
print("peak-rss-mib %.1f" % (resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0))
sys.exit(rc)
PY
}
figure() { printf '%-62s %10s   goal %s\n' "$1" "$2" "$3"; }
# The number in the first line of $out/run.log matching "$1 NUMBER$2".
field() { sed -nE "s/.*$1 ([0-9]+(\.[0-9]+)?)$2.*/\1/p" "$out/run.log" | head -1; }
median() { sort -n | awk '{v[NR] = $1} END {if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
minus() { python3 -c "print('%.1f' % ($1 - $2))"; }

# Runs "$@" $runs times pinned; each named field's values go to $out/<name>.values.
# Arguments: NAME=PATTERN:SUFFIX ... -- COMMAND...
repeat() {
  local fields=()
  while [ "$1" != -- ]; do fields+=("$1"); shift; done
  shift
  for want in "${fields[@]}"; do : >"$out/${want%%=*}.values"; done
  for _ in $(seq "$runs"); do
    peak "${pin[@]}" "$@" || { tail -5 "$out/run.log"; echo "measure: a run failed: $*"; exit 1; }
    for want in "${fields[@]}"; do
      local name=${want%%=*} rest=${want#*=}
      field "${rest%%:*}" "${rest#*:}" >>"$out/$name.values"
    done
  done
}
med() { median <"$out/$1.values"; }

echo "== brakkenfall: measured on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
speeds="headless speeds the best of $speed_runs"
[ "$speed_runs" -gt 0 ] || speeds="headless speeds skipped"
echo "   pinned to cores $cores; frame and memory figures are medians of $runs runs, $speeds"

repeat bare='peak-rss-mib:' -- "$built/bench/window/bk_bare_window" --frames 60 --size 1280x720
bare=$(med bare)

repeat first='first frame after: ms' shown='MainMenu on screen: ms' usable='usable: ms' rss='peak-rss-mib:' \
  -- "$game" --offscreen --size 1280x720 --script "$m/startup.play"
figure "start-up to the first frame (ms)" "$(med first)" "< 100"
figure "menu on screen after the splash's end (ms)" "$(med shown)" "< 250"
figure "menu usable: its loading cover lifted (ms)" "$(med usable)" "< 1250 (the cover's fixed 1 s + 250)"
figure "peak RSS in the menu (MiB)" "$(med rss)" "<= 100"
figure "  of it the game's own, over a bare SDL2+GL window (MiB)" "$(minus "$(med rss)" "$bare")" \
  "(bare window: $bare MiB, the GL driver's share)"

busiest_rss=0
for level in "tdm:team arena (3 + 3 bots)" "story:chapter 8"; do
  script=${level%%:*} name=${level#*:}
  repeat median='median: ms' p99='p99: ms' rss='peak-rss-mib:' -- "$game" --offscreen --size 1280x720 --script "$m/$script.play"
  figure "$name, pilot playing: median frame 1280x720 (ms)" "$(med median)" "< 5"
  figure "$name, pilot playing: p99 frame 1280x720 (ms)" "$(med p99)" "< 10"
  figure "$name: peak RSS (MiB)" "$(med rss)" "<= 120"
  busiest_rss=$(python3 -c "print(max($busiest_rss, $(med rss)))")
done
# The lose panel of chapter 8 with the interstitial ad over it: no dearer than the fight.
fight=$(med median) fight99=$(med p99)
repeat median='median: ms' p99='p99: ms' -- "$game" --offscreen --size 1280x720 --script "$m/result_ad.play"
figure "chapter 8's lose panel under an ad: median frame 1280x720 (ms)" "$(med median)" "<= $fight (the fight's)"
figure "chapter 8's lose panel under an ad: p99 frame 1280x720 (ms)" "$(med p99)" "<= $fight99 (the fight's)"
figure "peak RSS in the busiest level (MiB)" "$busiest_rss" "<= 120"
figure "  of it the game's own, over a bare SDL2+GL window (MiB)" "$(minus "$busiest_rss" "$bare")" \
  "(bare window: $bare MiB)"

# Headless speed: game seconds played per wall second, as the pilot's own command times its
# play (start-up and loading do not count); the best of several runs on one of the pinned
# cores, since a short match on a busy machine is noisy.
speed() {
  local name=$1 script=$2 goal=$3 best=0 x
  for _ in $(seq "$speed_runs"); do
    taskset -c "${cores##*,}" "$game" --headless --seed 1 --script "$script" >"$out/run.log" 2>&1 || true
    x=$(sed -nE 's/.*wall time, ([0-9]+)x real time.*/\1/p' "$out/run.log" | head -1)
    [ -n "$x" ] && [ "$x" -gt "$best" ] && best=$x
  done
  figure "headless $name (x real time)" "$best" "$goal"
}
[ "$speed_runs" -gt 0 ] && BK_MEASURE_CORES=$cores bash scripts/measure-battery.sh "$game"
chapters=$(find content/levels -maxdepth 1 -name 'chapter*.map' | wc -l)
[ "$speed_runs" -gt 0 ] || chapters=0
for ((c = 0; c < chapters; ++c)); do
  sed "s/@CHAPTER@/$c/" "$m/story_speed.play" >"$out/chapter$c.play"
  speed "story chapter $((c + 1)), autopilot" "$out/chapter$c.play" ">= 500"
done
if [ "$speed_runs" -gt 0 ]; then
  speed "quick timer match, autopilot" "$m/quick_timer_speed.play" ">= 500"
  speed "team deathmatch 3 + 3 bots, autopilot" "$m/tdm_speed.play" ">= 300"
fi

strip -o "$out/brakkenfall.stripped" "$game"
figure "stripped game binary, content embedded (MB)" "$(python3 -c "import os; print('%.2f' % (os.path.getsize('$out/brakkenfall.stripped') / 1e6))")" "< 5"

#!/usr/bin/env bash
# The battery's share: CPU time per second that the game takes with its frame rate capped as a
# phone caps it (60 frames per second, swap interval 1), in the menu, in the story's last
# chapter and in the team arena, on 2 cores with the software renderer. Printed as percent of
# one core beside its goal.
#   scripts/measure-battery.sh [GAME]    (GAME: a built brakkenfall; scripts/measure.sh passes its own)
# BK_MEASURE_CORES picks the two cores, as in scripts/measure.sh (default: the machine's last two).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/app/brakkenfall}
[ -x "$game" ] || { echo "measure-battery: no game at $game (build it first)"; exit 1; }
export SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2
last=$(($(nproc) - 1))
cores=${BK_MEASURE_CORES:-$((last > 0 ? last - 1 : 0)),$last}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
battery() {
  local what=$1 script=$2 goal=$3 pct
  taskset -c "$cores" "$game" --offscreen --size 1280x720 --script "scripts/measure/$script" >"$log" 2>&1 || true
  pct=$(sed -nE 's/.*measure: cpu in [^:]*: [0-9]+ ms per second \(([0-9.]+)% of one core\).*/\1/p' "$log" | head -1)
  printf '%-58s %10s   goal %s\n' "CPU at 60 fps, $what (% of one core)" "${pct:-?}" "$goal"
  [ -n "$pct" ] || tail -5 "$log"
}
battery "main menu, idle" cpu_menu.play "< 15"
battery "last story chapter in play" cpu_chapter.play "< 50"
battery "team arena, 3 + 3 bots" cpu_team.play "< 50"

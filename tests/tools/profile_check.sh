#!/bin/sh
# The player's profile from outside the game: two real games on one profile file, and the
# demo's starts that must leave the player's own profile alone.
#   profile_check.sh BRAKKENFALL second-game | headless-demo
set -u
bin=$1
dir=$(mktemp -d)
trap 'kill -9 ${first:-} 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

case $2 in
second-game)
  printf 'wait 1000000\n' > "$dir/hold.play"
  printf 'expect-scene Splash\n' > "$dir/quick.play"
  "$bin" --headless --script "$dir/hold.play" --profile "$dir/p.db" > "$dir/first.log" 2>&1 &
  first=$!
  n=0
  until grep -q 'first frame' "$dir/first.log"; do
    n=$((n + 1)); [ $n -lt 600 ] || fail "the first game did not start"; sleep 0.1
  done
  "$bin" --headless --script "$dir/quick.play" --profile "$dir/p.db" > "$dir/second.log" 2>&1
  rc=$?
  [ $rc -eq 2 ] || { cat "$dir/second.log"; fail "second game on one profile: exit $rc, expected 2"; }
  grep -q 'already running on the profile' "$dir/second.log" || { cat "$dir/second.log"; fail "no clear error"; }
  # A killed game's lock never blocks the next start.
  kill -9 $first; wait $first 2>/dev/null
  "$bin" --headless --script "$dir/quick.play" --profile "$dir/p.db" > "$dir/third.log" 2>&1 ||
    { cat "$dir/third.log"; fail "the start after a killed game failed"; }
  ;;
headless-demo)
  # Both starts without a window would play the demo; neither may touch the real profile.
  for how in headless nodisplay; do
    mkdir -p "$dir/$how"
    if [ $how = headless ]; then
      XDG_DATA_HOME="$dir/$how" timeout 4 "$bin" --headless > "$dir/$how.log" 2>&1
    else
      env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 XDG_DATA_HOME="$dir/$how" timeout 4 "$bin" \
        > "$dir/$how.log" 2>&1
    fi
    [ -e "$dir/$how/brakkenfall/profile.db" ] && fail "$how: the demo wrote the player's profile"
    grep -q 'temporary profile' "$dir/$how.log" || { head -5 "$dir/$how.log"; fail "$how: did not say so"; }
  done
  ;;
*) fail "unknown check $2" ;;
esac
echo ok

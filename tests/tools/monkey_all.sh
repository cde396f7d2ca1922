#!/bin/sh
# The monkey on every scene the game has (asked of the game itself, so a new scene is covered
# the day it is registered): seeded random input must raise no error anywhere.
#   monkey_all.sh GAME SECONDS SEED
set -u
game=$1 seconds=$2 seed=$3
scenes=$("$game" --headless --scene "(list)" 2>&1 | sed -n 's/.*; scenes: *//p')
[ -n "$scenes" ] || { echo "the game named no scenes"; exit 1; }
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT
failed=0
for scene in $scenes; do
  if "$game" --headless --scene "$scene" --monkey "$seconds" --seed "$seed" >"$log" 2>&1; then
    echo "$scene: $(grep '^monkey: .* frames' "$log")"
  else
    echo "$scene: FAILED"; grep '^monkey:' "$log"; failed=1
  fi
done
exit $failed

#!/bin/sh
# Two runs of the game on one kept profile, the second a restart of the first:
#   restart_check.sh GAME FIRST.play SECOND.play
# The profile lives in a folder of this run's own, so a repeated or concurrent run (ctest
# --repeat, two suites on one build tree) never plays the second half on another run's profile.
set -u
game=$1 first=$2 second=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
"$game" --headless --profile "$dir/profile.db" --script "$first" || { echo "the first run failed"; exit 1; }
"$game" --headless --profile "$dir/profile.db" --script "$second" || { echo "the run after the restart failed"; exit 1; }

#!/bin/sh
# The game on a profile an earlier build saved, played on a copy in a folder of this run's own:
#   saved_profile_check.sh GAME SAVED.db SCRIPT
# The fixture stays as written, and a repeated or concurrent run never starts from a copy
# another run has already played on.
set -u
game=$1 saved=$2 script=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cp "$saved" "$dir/profile.db" || exit 1
"$game" --headless --profile "$dir/profile.db" --script "$script"

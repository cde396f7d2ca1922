#!/bin/sh
# Records a run, replays it and checks the outcome.
#   replay_check.sh GAME match RUN-ARGS...    the replay must match the recording
#   replay_check.sh GAME reseed RUN-ARGS...   with the recording's seed changed, the replay must
#                                             name the first frame that differs
#   replay_check.sh GAME drawn RUN-ARGS...    recorded offscreen drawing every frame, replayed
#                                             offscreen drawing none: the digests must match
set -u
game=$1 want=$2
shift 2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
record=--headless replay=--headless
if [ "$want" = drawn ]; then
  record="--offscreen --draw-every-frame" replay=--offscreen want=match
fi
# shellcheck disable=SC2086
"$game" $record "$@" --record "$dir/run.rec" >"$dir/record.log" 2>&1 || { cat "$dir/record.log"; echo "the recorded run failed"; exit 1; }
if [ "$want" = reseed ]; then
  gzip -dc "$dir/run.rec" | sed 's/^seed \([0-9]*\)$/seed 1\1/' | gzip >"$dir/changed.rec"
  mv "$dir/changed.rec" "$dir/run.rec"
fi
# shellcheck disable=SC2086
"$game" $replay --replay "$dir/run.rec" >"$dir/replay.log" 2>&1
rc=$?
cat "$dir/replay.log" | grep '^replay:'
if [ "$want" = match ]; then
  [ $rc -eq 0 ] && grep -q 'state digests matched' "$dir/replay.log" && exit 0
  tail -5 "$dir/replay.log"; echo "the replay did not match"; exit 1
fi
[ $rc -eq 1 ] && grep -q 'differs from the recording at frame\|began at frame' "$dir/replay.log" && exit 0
tail -5 "$dir/replay.log"; echo "a changed seed went unnoticed"; exit 1

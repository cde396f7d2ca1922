#!/bin/sh
# Recordings that can be trusted: each way a recording goes wrong is reported as what it is.
#   recording_check.sh BRAKKENFALL
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# replay FILE WANT-EXIT TEXT: the replay exits WANT-EXIT and says TEXT
replay() {
  "$bin" --headless --replay "$1" > "$dir/out.log" 2>&1
  rc=$?
  [ $rc -eq "$2" ] && grep -q "$3" "$dir/out.log" && return 0
  cat "$dir/out.log" | grep 'replay:\|brakkenfall:'; fail "$1: exit $rc (expected $2) or no '$3'"
}
cd "$dir" || exit 1
"$bin" --headless --scene KitRange --monkey 5 --seed 5 --record run.rec > rec.log 2>&1 || fail "the recorded run failed"
gzip -dc run.rec > run.txt
replay run.rec 0 'state digests matched'

# A killed run's file stops inside its compressed data: its whole lines play, and it says so.
head -c $(($(wc -c < run.rec) * 2 / 3)) run.rec > killed.rec
replay killed.rec 0 'cut off after line'
# Cut inside a digest line: that line is not read as a (wrong) digest.
awk '/^h 150 /{printf "%s", substr($0, 1, 10); exit} {print}' run.txt | gzip > cutdigest.rec
replay cutdigest.rec 0 'cut off after line'
# No digests at all: nothing to compare is no success.
grep -v '^h ' run.txt | gzip > nodigests.rec
replay nodigests.rec 2 'holds no state digests'
# A flipped bit in the compressed data is damage, not "not a recording".
at=$(($(wc -c < run.rec) / 2))
byte=$(od -An -tu1 -j $at -N1 run.rec | tr -d ' ')
cp run.rec flipped.rec
printf "$(printf '\\%03o' $((byte ^ 16)))" | dd of=flipped.rec bs=1 seek=$at conv=notrunc 2>/dev/null
replay flipped.rec 2 'damaged'
# An end frame past any run's length is refused, not played for ever.
sed 's/^end .*/end 9223372036854775807/' run.txt | gzip > endless.rec
replay endless.rec 2 'past the longest run'

# Recording to a full disk is an error, with a non-zero exit.
"$bin" --headless --scene KitRange --monkey 5 --seed 5 --record /dev/full > full.log 2>&1 && fail "/dev/full: exit 0"
grep -q 'error: recording: writing /dev/full failed' full.log || { tail -3 full.log; fail "/dev/full: no error line"; }
echo ok

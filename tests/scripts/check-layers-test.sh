#!/usr/bin/env bash
# The layer check against small trees: each case is one file with one include, and the line the
# checker must report for it ("-" when the include is allowed).
set -uo pipefail
checker=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# file | include line | expected report ("-": none)
cases=(
  "engine/core/A.cpp|#include \"kit/K.h\"|engine/core/A.cpp:2"
  "kit/K.h|#include \"game/G.h\"|kit/K.h:2"
  "services/S.cpp|#include \"game/G.h\"|services/S.cpp:2"
  "game/G.cpp|#include <content/C.h>|game/G.cpp:2"
  "content/C.cpp|  #  include \"app/Main.h\"|content/C.cpp:2"
  "game/hud/H.cpp|#include \"../../app/Main.h\"|game/hud/H.cpp:2"
  "kit/weapons/W.cpp|#include <SDL.h>|kit/weapons/W.cpp:2"
  "engine/render/R.cpp|#include <epoxy/gl.h>|engine/render/R.cpp:2"
  "app/Main.cpp|#include <imgui.h>|app/Main.cpp:2"
  "services/T.cpp|#include \"kit/K.h\"|-"
  "game/G2.cpp|#include \"services/S.h\"|-"
  "app/Main2.cpp|#include \"content/C.h\"|-"
  "engine/sdl/Win.cpp|#include <SDL.h>|-"
  "engine/physics/P.cpp|#include \"detail/D.h\"|-"
  "kit/K2.cpp|#include <vector>|-"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$entry"
  tree=$(mktemp -d)
  mkdir -p "$tree/$(dirname "$file")" "$tree/engine/physics/detail"
  touch "$tree/engine/physics/detail/D.h"
  printf '// a file of the layer\n%s\n' "$include" >"$tree/$file"
  out=$("$checker" "$tree" 2>&1)
  rc=$?
  if [[ $expected == - ]]; then
    ((rc == 0)) || fail "$file with '$include' should pass, got rc=$rc: $out"
  else
    ((rc == 1)) || fail "$file with '$include' should fail with rc=1, got rc=$rc"
    grep -q "^$expected: " <<<"$out" || fail "$file with '$include' should report $expected, got: $out"
  fi
  rm -rf "$tree"
done

# Several offenders in one tree: each is named, and nothing else is.
tree=$(mktemp -d)
mkdir -p "$tree/engine" "$tree/kit" "$tree/game"
printf '#include "game/G.h"\n#include "engine/E.h"\n#include "kit/K.h"\n' >"$tree/engine/E.cpp"
printf '#include "engine/E.h"\n' >"$tree/kit/K.cpp"
out=$("$checker" "$tree" 2>/dev/null)
rc=$?
((rc == 1)) || fail "two offenders: rc=$rc"
[[ $(grep -c . <<<"$out") == 2 ]] || fail "two offenders should give two lines, got: $out"
grep -q "^engine/E.cpp:1: " <<<"$out" && grep -q "^engine/E.cpp:3: " <<<"$out" || fail "offender lines: $out"
rm -rf "$tree"

# A folder with no layers at all is an error of its own, not a clean pass.
tree=$(mktemp -d)
"$checker" "$tree" >/dev/null 2>&1
rc=$?
((rc == 2)) || fail "an empty tree should give rc=2, got $rc"
rm -rf "$tree"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "layer check: all cases behave"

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

# --- what the compiler read, and what each target links ---
# A small project of three layers, built for real: an include the text scan cannot see still
# reaches the compiler's dependency files, and a library linking a layer above it is named.
layer_links=$(cd "$(dirname "$0")/../.." && pwd)/scripts/layer-links.cmake
project() {  # project DIR KIT_LINKS: writes the project's CMakeLists.txt and the clean sources
  local dir=$1 kit_links=$2
  mkdir -p "$dir/engine" "$dir/kit" "$dir/game"
  cat >"$dir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(layers CXX)
add_library(bk_engine STATIC engine/e.cpp)
target_include_directories(bk_engine PUBLIC \${PROJECT_SOURCE_DIR})
add_library(bk_kit STATIC kit/k.cpp)
target_link_libraries(bk_kit PUBLIC $kit_links)
add_library(bk_game STATIC game/g.cpp)
target_link_libraries(bk_game PUBLIC bk_kit)
include($layer_links)
bk_write_layer_links(\${CMAKE_BINARY_DIR}/layer-links.txt)
CMAKE
  printf '#pragma once\ninline int E() { return 1; }\n' >"$dir/engine/e.h"
  printf '#include "engine/e.h"\nint EngineValue() { return E(); }\n' >"$dir/engine/e.cpp"
  printf '#include "engine/e.h"\nint KitValue() { return E() + 1; }\n' >"$dir/kit/k.cpp"
  printf '#pragma once\ninline int G() { return 3; }\n' >"$dir/game/x.h"
  printf '#include "game/x.h"\n#include "engine/e.h"\nint GameValue() { return G() + E(); }\n' >"$dir/game/g.cpp"
}
build_project() {  # build_project DIR: configures and builds it in DIR/build
  cmake -S "$1" -B "$1/build" >"$1/configure.log" 2>&1 && cmake --build "$1/build" >"$1/build.log" 2>&1
}

if command -v cmake >/dev/null && command -v c++ >/dev/null; then
  tree=$(mktemp -d)
  project "$tree" bk_engine
  if build_project "$tree"; then
    out=$("$checker" "$tree" "$tree/build" 2>&1)
    (($? == 0)) || fail "a clean built project should pass, got: $out"
  else
    fail "the clean project does not build: $(cat "$tree/build.log")"
  fi
  rm -rf "$tree"

  # file | its text, with an upward include the text scan does not read as one
  spellings=(
    'engine/macro.cpp|#define GAME_HEADER "game/x.h"\n#include GAME_HEADER\nint M() { return G(); }'
    'engine/spliced.cpp|#inc\\\nlude "game/x.h"\nint S() { return G(); }'
    'engine/comment.cpp|#/**/include "game/x.h"\nint C() { return G(); }'
  )
  tree=$(mktemp -d)
  project "$tree" bk_engine
  sources=""
  for entry in "${spellings[@]}"; do
    IFS='|' read -r file text <<<"$entry"
    printf "$text\n" >"$tree/$file"
    sources+=" $file"
  done
  sed -i "s|add_library(bk_engine STATIC engine/e.cpp)|add_library(bk_engine STATIC engine/e.cpp$sources)|" "$tree/CMakeLists.txt"
  if build_project "$tree"; then
    "$checker" "$tree" >/dev/null 2>&1 || fail "the text scan was expected to miss these spellings (else this case shows nothing)"
    out=$("$checker" "$tree" "$tree/build" 2>&1)
    rc=$?
    ((rc == 1)) || fail "upward includes through a macro, a splice and a comment should fail with rc=1, got rc=$rc: $out"
    for entry in "${spellings[@]}"; do
      file=${entry%%|*}
      grep -q "^$file: compiling it read game/x.h, which is in game" <<<"$out" || fail "$file should be reported, got: $out"
    done
  else
    fail "the project with hidden includes does not build: $(cat "$tree/build.log")"
  fi
  rm -rf "$tree"

  # The kit's library linking the game: an upward reference at link time.
  tree=$(mktemp -d)
  project "$tree" "bk_engine bk_game"
  sed -i 's|target_link_libraries(bk_game PUBLIC bk_kit)|target_link_libraries(bk_game PUBLIC bk_engine)|' "$tree/CMakeLists.txt"
  if build_project "$tree"; then
    out=$("$checker" "$tree" "$tree/build" 2>&1)
    rc=$?
    ((rc == 1)) || fail "an upward link should fail with rc=1, got rc=$rc: $out"
    grep -q "^bk_kit: links bk_game, which is in game" <<<"$out" || fail "the upward link should be named, got: $out"
  else
    fail "the project with an upward link does not build: $(cat "$tree/build.log")"
  fi
  # A build folder without dependency files is an error, not a pass.
  empty=$(mktemp -d)
  "$checker" "$tree" "$empty" >/dev/null 2>&1
  (($? == 2)) || fail "a build folder with nothing built should give rc=2"
  rm -rf "$tree" "$empty"
else
  fail "cmake and c++ are needed to try the check on a built project"
fi

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "layer check: all cases behave"

#!/usr/bin/env bash
# Checks that every #include of our own code points down the layer order
#   app -> content -> game -> services -> kit -> engine
# (a layer may include itself and any layer below it), and that only engine/sdl includes SDL,
# OpenGL, epoxy or Dear ImGui. A header-only upward include would still compile and link, so
# the build alone proves nothing.
#
# Usage: scripts/check-layers.sh [ROOT]   (ROOT defaults to the current directory, the
# repository root). Prints one line per offending include, as FILE:LINE: reason, and exits 1
# when there is any; exits 0 when the tree is clean and 2 when ROOT holds none of the layers.
set -uo pipefail

root=${1:-.}
cd "$root" || { echo "check-layers: cannot enter $root" >&2; exit 2; }

layers=(engine kit services game content app)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
order=$(IFS=' '; echo "${layers[*]}")
order=${order// / < }

# Normalises a relative path (removes "." and resolves ".."), printing it.
normalise() {
  local part out=()
  local IFS=/
  for part in $1; do
    case $part in
      '' | .) ;;
      ..) ((${#out[@]})) && unset 'out[${#out[@]}-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  echo "${out[*]}"
}

present=()
for layer in "${layers[@]}"; do [[ -d $layer ]] && present+=("$layer"); done
if ((${#present[@]} == 0)); then
  echo "check-layers: no layer folders (${layers[*]}) under $(pwd)" >&2
  exit 2
fi

bad=0
while IFS= read -r -d '' file; do
  file=${file#./}
  from=${file%%/*}
  from_rank=${rank[$from]}
  dir=${file%/*}
  in_sdl=0
  [[ $file == engine/sdl/* ]] && in_sdl=1
  lineno=0
  while IFS= read -r line || [[ -n $line ]]; do
    lineno=$((lineno + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\<\"])([^\>\"]+)[\>\"] ]] || continue
    quote=${BASH_REMATCH[1]}
    target=${BASH_REMATCH[2]}

    if ((!in_sdl)) && [[ $target =~ ^(SDL|SDL2/|GL/|GLES|EGL/|KHR/|epoxy/|imgui) ]]; then
      echo "$file:$lineno: includes <$target>; only engine/sdl may touch SDL, OpenGL, epoxy or ImGui"
      bad=1
      continue
    fi

    # A quoted include that exists beside the file is resolved there (detail/..., ../x.h).
    resolved=$target
    if [[ $quote == '"' && ($target == ../* || $target == ./* || -f $dir/$target) ]]; then
      resolved=$(normalise "$dir/$target")
    fi
    [[ $resolved == */* ]] || continue
    to=${resolved%%/*}
    [[ -n ${rank[$to]:-} ]] || continue
    if ((rank[$to] > from_rank)); then
      echo "$file:$lineno: $from includes $resolved, which is in $to, a layer above it ($order)"
      bad=1
    fi
  done <"$file"
done < <(find "${present[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) -print0 | sort -z)

if ((bad)); then
  echo "check-layers: includes point up the layer order (see above)" >&2
  exit 1
fi
exit 0

#!/usr/bin/env bash
# Checks that our code points down the layer order only
#   app -> content -> game -> services -> kit -> engine
# (a layer may use itself and any layer below it), and that only engine/sdl includes SDL,
# OpenGL, epoxy or Dear ImGui. A header-only upward include would still compile and link, so
# the build alone proves nothing.
#
# Usage: scripts/check-layers.sh [ROOT [BUILD]]
#   ROOT (default: the current directory) is the repository root. Its sources' #include lines
#   are read as text, which names the offending line (and finds headers nothing compiles).
#   BUILD is a build folder of ROOT, built: then what the compiler read is checked too, from
#   the dependency files it wrote for every object (so an include spelled through a macro, a
#   spliced line or a comment is seen as it was resolved), and what each layer's library and
#   test binary links, from the list CMake writes there (layer-links.txt).
# Prints one line per offence, as FILE:LINE: reason (or FILE: reason, for what the compiler
# read and for links), and exits 1 when there is any; exits 0 when the tree is clean and 2 when
# ROOT holds none of the layers or BUILD holds no dependency files or link list.
set -uo pipefail

root=${1:-.}
build=${2:-}
if [[ -n $build ]]; then
  build=$(cd "$build" 2>/dev/null && pwd) || { echo "check-layers: cannot enter build folder $2" >&2; exit 2; }
fi
cd "$root" || { echo "check-layers: cannot enter $root" >&2; exit 2; }
abs_root=$(pwd -P)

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

# --- what the compiler read ---
# Each object's dependency file lists its source first, then every header the compiler opened.
# Paths under ROOT count by their first folder. (A compiler cache may hand back a dependency
# file written for another checkout of the same tree: such a path counts by the part from its
# first layer folder on, when that file exists here too.)
check_depfiles() {
  local -a depfiles
  mapfile -d '' -t depfiles < <(find "$build" -name '*.o.d' -path '*CMakeFiles*' -print0 | sort -z)
  if ((${#depfiles[@]} == 0)); then
    echo "check-layers: no compiler dependency files under $build: build it first" >&2
    return 2
  fi
  local kind src dep to from
  while IFS='|' read -r kind src dep to from; do
    if [[ $dep == \?* ]]; then
      dep=${dep#\?}
      [[ -f $dep ]] || continue
    fi
    src=${src#\?}
    case $kind in
      sdl) echo "$src: compiling it read $dep; only engine/sdl may touch SDL, OpenGL, epoxy or ImGui" ;;
      up) echo "$src: compiling it read $dep, which is in $to, a layer above $from ($order)" ;;
    esac
    bad=1
  done < <(awk -v root="$abs_root" -v layerlist="${layers[*]}" '
    BEGIN { n = split(layerlist, l, " "); for (i = 1; i <= n; i++) rank[l[i]] = i }
    # The path relative to ROOT, "?"-prefixed when it comes from another checkout, or "".
    # Resolves "." and ".." in an absolute path.
    function normal(p,   parts, n, i, k, st, out) {
      n = split(p, parts, "/")
      k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k) k--; continue }
        st[++k] = parts[i]
      }
      out = ""
      for (i = 1; i <= k; i++) out = out "/" st[i]
      return out
    }
    function rel(p,   parts, n, i, j, out) {
      # A relative path is relative to where the object was compiled: the folder that holds
      # the CMakeFiles folder of its target.
      if (substr(p, 1, 1) != "/") p = cwd "/" p
      p = normal(p)
      if (index(p, root "/") == 1) return substr(p, length(root) + 2)
      if (p ~ /^\/usr\//) return ""
      n = split(p, parts, "/")
      for (i = 2; i < n; i++)
        if (parts[i] in rank) {
          out = parts[i]
          for (j = i + 1; j <= n; j++) out = out "/" parts[j]
          return "?" out
        }
      return ""
    }
    function layer(r,   x) { x = r; sub(/^\?/, "", x); sub(/\/.*/, "", x); return x }
    function flush(   n, tok, i, k, src, sl, r, dl) {
      if (buf == "") return
      n = split(buf, tok, /[ \t]+/)
      k = 0
      for (i = 1; i <= n; i++) {
        if (tok[i] == "" || tok[i] ~ /:$/) continue
        if (!k) { k = 1; src = rel(tok[i]); sl = layer(src); if (!(sl in rank)) return; continue }
        r = rel(tok[i])
        if (src !~ /^\??engine\/sdl\// && tok[i] ~ /\/(SDL2|GL|GLES[23]?|EGL|KHR|epoxy)\/|\/imgui[^\/]*\.h$/) {
          out["sdl|" src "|" tok[i]] = 1
          continue
        }
        if (r == "") continue
        dl = layer(r)
        if ((dl in rank) && rank[dl] > rank[sl]) out["up|" src "|" r "|" dl "|" sl] = 1
      }
    }
    FNR == 1 { flush(); buf = ""; cwd = FILENAME; sub(/\/CMakeFiles\/.*/, "", cwd) }
    { line = $0; sub(/\\$/, "", line); buf = buf " " line }
    END { flush(); for (o in out) print o }
  ' "${depfiles[@]}" | sort)
  return 0
}

# --- what each target links ---
# A layer's library, and a layer's test binary, link only their own layer and those below.
check_links() {
  local list=$build/layer-links.txt
  if [[ ! -f $list ]]; then
    echo "check-layers: $list is missing: configure the build with this tree's CMakeLists" >&2
    return 2
  fi
  local name folder libs from lib to
  declare -A lib_layer=([bk_engine]=engine [bk_engine_sdl]=engine [bk_kit]=kit [bk_services]=services
                        [bk_game]=game [bk_content]=content [bk_app]=app)
  while IFS='|' read -r name folder libs; do
    # A layer's library by its name, a layer's test binary by its name, anything else by the
    # folder that defines it.
    from=${lib_layer[$name]:-}
    [[ -z $from && $name == *_tests ]] && from=${name%_tests}
    [[ -z $from ]] && from=${folder%%/*}
    [[ -n $from && -n ${rank[$from]:-} ]] || continue
    IFS=';' read -ra parts <<<"$libs"
    for lib in "${parts[@]}"; do
      to=${lib_layer[$lib]:-}
      [[ -n $to ]] || continue
      # The game's tests play the content's scenes (the real HUD, levels, NPC templates).
      [[ $name == game_tests && $to == content ]] && continue
      if ((rank[$to] > rank[$from])); then
        echo "$name: links $lib, which is in $to, a layer above $from ($order)"
        bad=1
      fi
    done
  done <"$list"
  return 0
}

if [[ -n $build ]]; then
  check_depfiles || exit 2
  check_links || exit 2
fi

if ((bad)); then
  echo "check-layers: code points up the layer order (see above)" >&2
  exit 1
fi
exit 0

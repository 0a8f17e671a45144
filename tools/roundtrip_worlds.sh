#!/usr/bin/env bash
# The round trip (tools/roundtrip.sh) of every world under a folder of
# shared worlds: a world of single files (X.wld beside X.mob), and every
# world directory (one holding wld/index) opened whole; and, for a world
# with zone files, the zones' round trip through the reset editor
# (tools/roundtrip_zones.py: every location through GOTO, EDIT RESETS,
# leave, SAVE ZONE); then every zone rewritten through SAVE ZONE after a
# change and its reverse (zone_pass). One line a world and one for the
# rewrites, then the totals.
#
#   tools/roundtrip_worlds.sh [WORLDS_DIR]     (default: ../shared/worlds)
#
# Exit status: 0 when every world came back byte for byte with every record
# reached and no zone file changed by either zone pass, 1 otherwise.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=${1:-$here/../../shared/worlds}
[ -d "$top" ] || { echo "$0: no folder $top" >&2; exit 2; }
bin=$(readlink -f "${ROOMKIT:-$here/../build/default/roomkit}")
[ -x "$bin" ] || { echo "$0: no roomkit at $bin (build it, or set ROOMKIT)" >&2; exit 2; }

# Copies world $1 (a world directory, or a world file with its mobile file
# $2 and the object and zone files beside it) into directory $3 as a
# session opens it: world/, or WORLD.WLD, MOBILE.MOB, WORLD.OBJ, WORLD.ZON.
copy_world() {
  local w=$1 m=$2 to=$3 base ext f
  mkdir -p "$to" && cp "$here/../examples/HELP.MUD" "$to/" || return 1
  if [ -d "$w" ]; then
    cp -r "$w" "$to/world"
    return
  fi
  base=${w%.*}
  cp "$w" "$to/WORLD.WLD" || return 1
  if [ -n "$m" ]; then cp "$m" "$to/MOBILE.MOB"; else : >"$to/MOBILE.MOB"; fi
  for ext in OBJ ZON; do
    f=$(ls "$base.${ext,,}" "$base.$ext" 2>/dev/null | head -n 1)
    [ -z "$f" ] || cp "$f" "$to/WORLD.$ext" || return 1
  done
}

# Every zone of world $1 (mobile file $2) rewritten through SAVE ZONE in one
# session (tools/zone_roundtrip.py says what it types), then every zone
# file and record file compared with the copy taken before; prints the
# figures and returns 0 when no byte changed.
zone_pass() {
  local w=$1 m=$2 scratch st dirflag="" out
  scratch=$(mktemp -d) || return 1
  copy_world "$w" "$m" "$scratch/original" && copy_world "$w" "$m" "$scratch/run" || { rm -rf "$scratch"; return 1; }
  [ -d "$w" ] && dirflag=--directory
  python3 "$here/zone_roundtrip.py" script "$scratch/run" $dirflag >"$scratch/run/input.txt"
  (cd "$scratch/run" && timeout "${ROUNDTRIP_TIMEOUT:-900}" "$bin" ${dirflag:+world} <input.txt \
     >transcript.txt 2>stderr.txt)
  st=$?
  out=$(python3 "$here/zone_roundtrip.py" report "$scratch/original" "$scratch/run" $st)
  st=$?
  echo "$out"
  rm -rf "$scratch"
  return $st
}

worlds=() mobs=()
while IFS= read -r index; do
  worlds+=("$(dirname "$(dirname "$index")")") mobs+=("")
done < <(find "$top" -path '*/wld/index' -type f | sort -V)
while IFS= read -r w; do
  base=${w%.*} dir=$(dirname "$w")
  # A zone file of a world directory goes with its directory.
  [ "$(basename "$dir")" = wld ] && [ -f "$dir/index" ] && continue
  m=$(ls "$base".mob "$base".MOB 2>/dev/null | head -n 1)
  worlds+=("$w") mobs+=("${m:-}")
done < <(find "$top" -type f \( -name '*.wld' -o -name '*.WLD' \) | sort -V)
fail=0 total=0 zsum=0 locations=0 zfiles=0 zchanged=0 zbytes=0
for i in "${!worlds[@]}"; do
  w=${worlds[$i]} m=${mobs[$i]}
  [ -f "$m" ] || m=""
  out=$("$here/roundtrip.sh" "$w" ${m:+"$m"} 2>&1)
  st=$?
  # The zones through the reset editor, where the world has zone files.
  zones=""
  if [ -f "$w/zon/index" ] || { [ -n "$m" ] && [ -n "$(ls "${w%.*}".zon "${w%.*}".ZON 2>/dev/null)" ]; }; then
    zones=$(python3 "$here/roundtrip_zones.py" "${ROOMKIT:-$here/../build/default/roomkit}" "$w" ${m:+"$m"} 2>&1)
    [ $? -eq 0 ] || { st=1; out="$out
$zones"; }
    zones="zones: $(echo "$zones" | head -n 1)"
  fi
  total=$((total + 1))
  [ $st -eq 0 ] || fail=$((fail + 1))
  printf '%-40s %s\n' "${w#"$top"/}" "$(echo "$out" | grep -E '^(plain|editors|not reached)' | tr '\n' ' ')$zones"
  [ $st -eq 0 ] || echo "$out" | sed 's/^/    /'
  out=$(zone_pass "$w" "$m" 2>&1)
  st=$?
  [ $st -eq 0 ] || fail=$((fail + 1))
  printf '%-40s %s\n' "  zones rewritten" "$(echo "$out" | head -n 2 | tr '\n' ' ')"
  [ $st -eq 0 ] || echo "$out" | tail -n +3 | sed 's/^/    /'
  read -r a b c d e < <(echo "$out" | sed -n 's/^zones: \([0-9]*\), locations: \([0-9]*\).*zone files: \([0-9]*\),.*/\1 \2 \3/p;
    s/^zone files changed: \([0-9]*\),.*bytes changed: \([0-9]*\)/\1 \2/p' | tr '\n' ' ')
  zsum=$((zsum + ${a:-0})) locations=$((locations + ${b:-0})) zfiles=$((zfiles + ${c:-0}))
  zchanged=$((zchanged + ${d:-0})) zbytes=$((zbytes + ${e:-0}))
done
echo "worlds: $total, failed: $fail"
echo "zones rewritten: $zsum, locations: $locations, zone files: $zfiles, zone files changed: $zchanged, bytes changed: $zbytes"
[ $fail -eq 0 ]

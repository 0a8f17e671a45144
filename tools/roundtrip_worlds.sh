#!/usr/bin/env bash
# The round trip (tools/roundtrip.sh) of every world under a folder of
# shared worlds: a world of single files (X.wld beside X.mob), and every
# world directory (one holding wld/index) opened whole; and, for a world
# with zone files, the zones' round trip through the reset editor
# (tools/roundtrip_zones.py: every location through GOTO, EDIT RESETS,
# leave, SAVE ZONE). One line a world, then the totals.
#
#   tools/roundtrip_worlds.sh [WORLDS_DIR]     (default: ../shared/worlds)
#
# Exit status: 0 when every world came back byte for byte with every record
# reached and no zone file changed, 1 otherwise.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=${1:-$here/../../shared/worlds}
[ -d "$top" ] || { echo "$0: no folder $top" >&2; exit 2; }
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
fail=0 total=0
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
done
echo "worlds: $total, failed: $fail"
[ $fail -eq 0 ]

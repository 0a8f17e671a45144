#!/usr/bin/env bash
# Checks that the source folders form a ladder: a file includes only its own
# folder and the folders below it. Prints every include that reaches up or
# sideways and exits 1 when there is one.
#   platform <- core <- files <- walk
#                        files <- widgets <- editors
#   walk, editors <- commands <- main.cpp
# Usage: scripts/check-layers.sh [SOURCE_DIR]   (default: src/ of this checkout)
set -u
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
declare -A allowed=(
  [platform]="platform"
  [core]="platform core"
  [files]="platform core files"
  [walk]="platform core files walk"
  [widgets]="platform core files widgets"
  [editors]="platform core files widgets editors"
  [commands]="platform core files walk widgets editors commands"
  [.]="platform core files walk widgets editors commands"
)
bad=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  folder=${rel%%/*}
  [ "$folder" = "$rel" ] && folder=.
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "$rel: a folder the ladder does not know"
    bad=1
    continue
  fi
  while IFS= read -r inc; do
    target=${inc%%/*}
    [ "$target" = "$inc" ] && continue  # a header without a folder: not ours
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$rel: includes $inc (above or beside $folder)"; bad=1 ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
exit $bad

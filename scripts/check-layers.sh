#!/usr/bin/env bash
# Checks that the source folders form a ladder: a file includes only its own
# folder and the folders below it. Prints every include that reaches up or
# sideways and exits 1 when there is one.
#   platform <- core <- formats <- files <- talk <- walk
#                                           talk <- widgets <- editors
#   walk, editors <- commands <- main.cpp
# talk/ is the floor that talks to the builder (colours, questions, printed
# blocks, the end of a run on a lost file): below it nothing includes the
# console or the terminal, so nothing there prints or asks.
# formats/ is the record grammar, pure functions over bytes: besides its own
# folder it may include only the headers below that do no input or output
# (the ones listed in pure_below).
# Usage: scripts/check-layers.sh [SOURCE_DIR]   (default: src/ of this checkout)
set -u
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
declare -A allowed=(
  [platform]="platform"
  [core]="platform core"
  [formats]="core formats"
  [files]="platform core formats files"
  [talk]="platform core formats files talk"
  [walk]="platform core formats files talk walk"
  [widgets]="platform core formats files talk widgets"
  [editors]="platform core formats files talk widgets editors"
  [commands]="platform core formats files talk walk widgets editors commands"
  [.]="platform core formats files talk walk widgets editors commands"
)
# The headers below formats/ that do no input or output.
pure_below=" platform/status.h platform/line_text.h core/text_block.h core/text_utils.h core/word_reader.h "
# The platform's console and front ends: only talk/ and the floors above it
# include them.
console=" platform/console.h platform/terminal.h platform/transcript.h platform/keys.h "
silent=" core formats files "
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
    if [ "$folder" = formats ] && [ "$target" != formats ]; then
      case "$pure_below" in
        *" $inc "*) continue ;;
        *) echo "$rel: includes $inc (formats/ does no input or output)"; bad=1; continue ;;
      esac
    fi
    case "$silent" in
      *" $folder "*)
        case "$console" in
          *" $inc "*) echo "$rel: includes $inc (only talk/ and above write to the console)"; bad=1; continue ;;
        esac ;;
    esac
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$rel: includes $inc (above or beside $folder)"; bad=1 ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
exit $bad

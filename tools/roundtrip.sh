#!/usr/bin/env bash
# Saves every record of a world file and a mobile file unchanged through
# roomkit, once without an editor and once through the editors, and reports
# which records the saves changed and which could not be reached by their
# number.
#
#   tools/roundtrip.sh WORLD.WLD [MOBILES.MOB] [--keep DIR]
#   tools/roundtrip.sh WORLDDIR [--keep DIR]
#
# A world directory (one holding wld/index) is opened whole, as
# `roomkit WORLDDIR`: its listed files, joined in the order of the indexes,
# stand for the world and mobile files in the report, so a number in two
# files counts as a repeat and the files are identical when all are.
#
# A zone's pair of a world directory works as well as a world of single
# files (wld/30.wld with mob/30.mob); without a mobile file (a zone that has
# none) an empty one is used. The files are copied (as WORLD.WLD and
# MOBILE.MOB) into a scratch directory for each pass, with the sample
# HELP.MUD; the originals are never touched. roomkit (build/default/roomkit
# of this repository, or $ROOMKIT) runs there in transcript mode:
#   plain:   for every room GOTO, RCOPY of itself, y, SAVE ROOM, y;
#   editors: for every room GOTO, EDIT ROOM, Enter on QUIT, SAVE ROOM, y;
#            for every mobile SWITCH, STAT MOBILE, EDIT MOBILE, Enter on
#            QUIT, SAVE MOBILE, y;
#            for every object EDIT OBJECT, Enter on QUIT, STAT OBJECT,
#            SAVE OBJECT, y.
# The objects are those of the object file beside the world file (its base
# name with .obj, in any case), copied as WORLD.OBJ, or of a world
# directory's obj/; without one the object pass saves none.
# Without a MUDDEFS.MUD the offset is 0, so vnums are typed as they stand.
# --keep DIR works in DIR (created, must be empty) and leaves it there, with
# each pass's input.txt and transcript.txt in DIR/plain and DIR/editors.
#
# Exit status: 0 when both files come back byte for byte from both passes
# and every record was reached, 1 when anything changed, a record was not
# reached or a session went wrong, 2 on a usage error.
set -u

usage() {
  echo "usage: $0 WORLD.WLD [MOBILES.MOB] [--keep DIR] | WORLDDIR [--keep DIR]" >&2
  exit 2
}

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")

files=() keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --keep)
      [ $# -ge 2 ] && [ -n "$2" ] || usage
      keep=$2
      shift 2
      ;;
    -*) usage ;;
    *)
      files+=("$1")
      shift
      ;;
  esac
done
[ ${#files[@]} -ge 1 ] && [ ${#files[@]} -le 2 ] || usage
world=${files[0]} mob=${files[1]:-} worlddir=""
if [ ${#files[@]} -eq 1 ] && [ -d "$world" ]; then
  [ -f "$world/wld/index" ] || { echo "$0: $world holds no wld/index" >&2; exit 2; }
  worlddir=$(cd "$world" && pwd) world=""
fi
for f in ${world:+"$world"} ${mob:+"$mob"}; do
  if [ ! -f "$f" ] || [ ! -r "$f" ]; then
    echo "$0: cannot read $f" >&2
    exit 2
  fi
done
obj=""
if [ -n "$world" ]; then
  base=${world%.*}
  obj=$(ls "$base".obj "$base".OBJ "$base".Obj 2>/dev/null | head -n 1)
fi

bin=${ROOMKIT:-$repo/build/default/roomkit}
if [ ! -x "$bin" ]; then
  echo "$0: no roomkit at $bin (build it, or set ROOMKIT)" >&2
  exit 2
fi
bin=$(readlink -f "$bin")
help=$repo/examples/HELP.MUD
command -v python3 >/dev/null || { echo "$0: python3 is needed" >&2; exit 2; }

if [ -n "$keep" ]; then
  if [ -e "$keep" ] && [ -n "$(ls -A "$keep" 2>/dev/null)" ]; then
    echo "$0: $keep is not empty" >&2
    exit 2
  fi
  mkdir -p "$keep" || exit 2
  scratch=$(cd "$keep" && pwd)
else
  scratch=$(mktemp -d) || exit 2
  trap 'rm -rf "$scratch"' EXIT
  trap 'exit 130' INT TERM
fi

# The originals as the passes see them (the mobile file empty when none).
if [ -n "$worlddir" ]; then
  python3 "$here/roundtrip.py" joined "$worlddir" wld >"$scratch/original.wld" &&
    python3 "$here/roundtrip.py" joined "$worlddir" mob >"$scratch/original.mob" &&
    python3 "$here/roundtrip.py" joined "$worlddir" obj >"$scratch/original.obj" || exit 2
else
  cp "$world" "$scratch/original.wld" || exit 2
  if [ -n "$mob" ]; then cp "$mob" "$scratch/original.mob" || exit 2; else : >"$scratch/original.mob"; fi
  if [ -n "$obj" ]; then cp "$obj" "$scratch/original.obj" || exit 2; else : >"$scratch/original.obj"; fi
fi

statuses=()
for pass in plain editors; do
  dir=$scratch/$pass
  mkdir "$dir" &&
    cp "$scratch/original.wld" "$dir/WORLD.WLD" && cp "$scratch/original.mob" "$dir/MOBILE.MOB" &&
    cp "$help" "$dir/HELP.MUD" || exit 2
  if [ -n "$obj" ]; then cp "$scratch/original.obj" "$dir/WORLD.OBJ" || exit 2; fi
  if [ -n "$worlddir" ]; then
    cp -r "$worlddir" "$dir/world" || exit 2
    python3 "$here/roundtrip.py" joined "$worlddir" obj >"$dir/WORLD.OBJ" &&
      python3 "$here/roundtrip.py" script "$pass" "$dir/WORLD.WLD" "$dir/MOBILE.MOB" --directory >"$dir/input.txt" ||
      exit 2
    # One save rewrites the record's zone file only.
    (cd "$dir" && timeout "${ROUNDTRIP_TIMEOUT:-900}" "$bin" world <input.txt >transcript.txt 2>stderr.txt)
    statuses+=($?)
    python3 "$here/roundtrip.py" joined "$dir/world" wld >"$dir/WORLD.WLD" &&
      python3 "$here/roundtrip.py" joined "$dir/world" mob >"$dir/MOBILE.MOB" &&
      python3 "$here/roundtrip.py" joined "$dir/world" obj >"$dir/WORLD.OBJ" || exit 2
  else
    python3 "$here/roundtrip.py" script "$pass" "$dir/WORLD.WLD" "$dir/MOBILE.MOB" >"$dir/input.txt" || exit 2
    # One save rewrites the whole file, so the time grows with the square of
    # the world's size; the limit only stops a session that hangs.
    (cd "$dir" && timeout "${ROUNDTRIP_TIMEOUT:-900}" "$bin" <input.txt >transcript.txt 2>stderr.txt)
    statuses+=($?)
  fi
  if [ -s "$dir/stderr.txt" ]; then
    echo "roomkit said on standard error ($pass):"
    sed 's/^/  /' "$dir/stderr.txt" | head -n 5
  fi
done

python3 "$here/roundtrip.py" report "$scratch/original.wld" "$scratch/original.mob" \
  "$scratch/plain" "${statuses[0]}" "$scratch/editors" "${statuses[1]}" "$scratch/original.obj"
result=$?
[ -n "$keep" ] && echo "kept: $scratch"
[ $result -le 1 ] || result=1
exit $result

#!/usr/bin/env bash
# Saves every record of a world and a mobile file unchanged through roomkit
# and reports which records the save changed.
#
#   tools/roundtrip.sh WORLD.WLD MOBILES.MOB [--keep DIR]
#
# The files are copied (as WORLD.WLD and MOBILE.MOB) into a scratch
# directory with the sample HELP.MUD; the originals are never touched.
# roomkit (build/default/roomkit of this repository, or $ROOMKIT) runs there
# in transcript mode: for every room GOTO, EDIT ROOM, Enter on QUIT,
# SAVE ROOM, y; for every mobile the same with SWITCH. Without a
# MUDDEFS.MUD the offset is 0, so vnums are typed as they stand.
# --keep DIR works in DIR (created, must be empty) and leaves it there, with
# the session's input.txt and transcript.txt.
#
# Exit status: 0 when both files come back byte for byte, 1 when anything
# changed or the session went wrong, 2 on a usage error.
set -u

usage() {
  echo "usage: $0 WORLD.WLD MOBILES.MOB [--keep DIR]" >&2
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
[ ${#files[@]} -eq 2 ] || usage
world=${files[0]} mob=${files[1]}
for f in "$world" "$mob"; do
  if [ ! -f "$f" ] || [ ! -r "$f" ]; then
    echo "$0: cannot read $f" >&2
    exit 2
  fi
done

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

cp "$world" "$scratch/WORLD.WLD" && cp "$mob" "$scratch/MOBILE.MOB" &&
  cp "$help" "$scratch/HELP.MUD" || exit 2
python3 "$here/roundtrip.py" script "$world" "$mob" >"$scratch/input.txt" || exit 2

# One save rewrites the whole file, so the time grows with the square of the
# world's size; the limit only stops a session that hangs.
(cd "$scratch" && timeout "${ROUNDTRIP_TIMEOUT:-900}" "$bin" <input.txt >transcript.txt 2>stderr.txt)
status=$?
if [ -s "$scratch/stderr.txt" ]; then
  echo "roomkit said on standard error:"
  sed 's/^/  /' "$scratch/stderr.txt" | head -n 5
fi

python3 "$here/roundtrip.py" report "$world" "$mob" "$scratch/WORLD.WLD" "$scratch/MOBILE.MOB" \
  "$scratch/transcript.txt" "$status"
result=$?
[ -n "$keep" ] && echo "kept: $scratch"
[ $result -le 1 ] || result=1
exit $result

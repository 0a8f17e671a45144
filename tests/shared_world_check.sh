#!/usr/bin/env bash
# A world shared with other programs, in transcript mode: a second Roomkit on
# the same files, a world rewritten by another program while it is open, a
# world reached through a symbolic link, the temporary files of an
# interrupted save, and settings or bug log files that are not regular files.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
cd "$work"
fresh() {  # a clean copy of the sample world in ./$1
  rm -rf "$1" && mkdir "$1" && cp "$src"/examples/WORK.WLD "$src"/examples/WORK.MOB "$src"/examples/HELP.MUD "$1"/
}
wait_for() {  # wait_for <line> <file>: until the transcript holds the line
  for _ in $(seq 100); do has "$1" "$2" && return 0; sleep 0.05; done
  return 1
}

# --- a second Roomkit on the same world is refused before it writes anything
fresh two && cd two
mkfifo keys
timeout 20 "$bin" <keys >first.txt 2>&1 &
first=$!
exec 3>keys
printf '\n\n\nlook\n' >&3
check "the first program reaches its prompt" wait_for "> look" first.txt
printf '\n\n\nq\ny\n' | timeout 10 "$bin" >second.txt 2>&1
status=$?
check "the second program says the world is in use" has "WORK.WLD is in use by another Roomkit." second.txt
check "the second program ends without a prompt, a failed start (status $status)" test "$status" -eq 1 -a "$(grep -c '^>' second.txt)" -eq 0
check "the second program wrote no settings" test ! -e MUDDEFS.MUD

# --- the first program saves over a world another program rewrote meanwhile
# (a new room appended, the file replaced by rename as editors do)
{ cat WORK.WLD; printf '#4000\r\nAdded Elsewhere~\r\n~\r\n0 0 0\r\nS\r\n'; } >other.tmp && mv other.tmp WORK.WLD
printf 'rname Renamed Workshop\nsave r\ny\n' >&3
check "the save is refused" wait_for "Save failed: WORK.WLD was changed on disk by another program." first.txt
check "the builder is told to save again" has "It has been read again; save again to write your changes." first.txt
check "the refused save wrote nothing" test "$(grep -c 'Renamed Workshop' WORK.WLD)" -eq 0
printf 'save r\ny\nq\ny\n' >&3
exec 3>&-
wait $first
status=$?
check "the first program ends normally (status $status)" test "$status" -eq 0
check "the second save wrote the room" test "$(grep -c '^Renamed Workshop~' WORK.WLD)" -eq 1
check "the other program's room is kept" test "$(grep -c '^Added Elsewhere~' WORK.WLD)" -eq 1
check "the old name is gone" test "$(grep -c "^The Builder's Workshop~" WORK.WLD)" -eq 0
printf '\n\n\nstat\nq\ny\n' | timeout 10 "$bin" >reread.txt 2>&1
check "the file reads back whole" test "$(grep -c 'Ged - ' reread.txt)" -eq 0
check "the file has one more room" test "$(grep -c '^#' WORK.WLD)" -eq "$(( $(grep -c '^#' "$src"/examples/WORK.WLD) + 1 ))"
cd "$work"

# --- a world reached through a symbolic link is saved through it; the
# temporary files an interrupted save left beside the target are cleared
fresh linked && cd linked
mkdir real && mv WORK.WLD real/WORK.WLD && ln -s real/WORK.WLD WORK.WLD
touch real/WORK.WLD.tmp-ab12cd34 WORK.MOB.tmp-00000000 real/WORK.WLD.tmp-keep.this
printf '\n\n\nrname Linked Workshop\nsave r\ny\nq\ny\n' | timeout 10 "$bin" >out.txt 2>&1
check "the link stays a link" test -L WORK.WLD
check "the target holds the save" test "$(grep -c '^Linked Workshop~' real/WORK.WLD)" -eq 1
check "the backup is beside the target" test -e real/BACKUP.WLD
check "stale temporary files are gone" test ! -e real/WORK.WLD.tmp-ab12cd34 -a ! -e WORK.MOB.tmp-00000000
check "other files are left alone" test -e real/WORK.WLD.tmp-keep.this
cd "$work"

# --- MUDDEFS.MUD and BUGS.MUD that are not regular files
for kind in fifo dir link; do
  fresh "odd-$kind" && cd "odd-$kind"
  case $kind in
    fifo) mkfifo MUDDEFS.MUD BUGS.MUD ;;
    dir) mkdir MUDDEFS.MUD BUGS.MUD ;;
    link) printf 'V0.50 Definition file\r\nBrief: TRUE\r\n' >elsewhere && ln -s elsewhere MUDDEFS.MUD && ln -s elsewhere BUGS.MUD ;;
  esac
  printf '\n\n\nbug the lamp flickers\nq\ny\n' | timeout 10 "$bin" >out.txt 2>err.txt
  status=$?
  check "$kind: the program ends normally (status $status)" test "$status" -eq 0
  check "$kind: no settings were read (long descriptions shown)" has "Plans and half-finished maps cover every wall of this cluttered workshop." out.txt
  check "$kind: the bug is not reported, and says why" has 'Bug not reported: Not a regular file (error 200).' out.txt
  check "$kind: the quit question was asked" has "Do you REALLY want to quit? [y/N] y" out.txt
  check "$kind: the settings refusal is told" grep -q "^roomkit: MUDDEFS.MUD not written: Not a regular file (error 200)" err.txt
  if [ "$kind" = link ]; then
    check "link: the link's target is untouched" test "$(cat elsewhere | wc -l)" -eq 2
  fi
  cd "$work"
done

if [ $fail -ne 0 ]; then
  for f in two/first.txt two/second.txt; do echo "--- $f"; cat "$f"; done
  exit 1
fi
echo "shared_world_check: all passed"

#!/usr/bin/env bash
# Zone resets changed from the prompt and saved, in transcript mode, in
# each layout: LOAD MOBILE, DOOR ... LOCKED on both sides, UNLOAD with its
# dependents, SAVE ZONE; the file's diff only the changed lines, the backup
# the old file, and a second session that finds the mobile and the lock.
# A refused LOAD and a changed zone given up at QUIT write nothing.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"

for layout in diku circle tba; do
  dir=$work/$layout
  mkdir "$dir"
  cp "$src"/tests/data/world/harbour.wld "$src"/tests/data/world/harbour.mob "$src"/examples/HELP.MUD \
     "$src"/tests/data/resets/$layout/* "$dir"/
  zon=$(cd "$dir" && ls | grep -i '\.zon$')
  cp "$dir/$zon" "$work/$layout.before"
  (cd "$dir" && printf '%s\n' harbour harbour 100 "load mobile 12 2" look "door east locked" "open blue" \
     "load mobile 77" "unload 11" y "save zone" y q y | timeout 20 "$bin" >out.txt 2>&1; echo $? >status)
  out=$dir/out.txt
  check "$layout: ends with status 0" test "$(cat "$dir/status")" -eq 0
  check "$layout: LOAD says what the boot loads" has "Ok, zone 1 loads mobile a wharf rat (12) here: 1 of max 2 at boot." "$out"
  check "$layout: LOOK shows it at once" has "A wharf rat scurries between the barrels." "$out"
  check "$layout: the door starts locked" has "Ok, the door east starts locked on both sides." "$out"
  check "$layout: and is locked" has "Sorry, it's locked." "$out"
  check "$layout: a number that is no mobile is refused" has "There is no mobile 77: make it first." "$out"
  diff "$work/$layout.before" "$dir/$zon" | grep '^[<>]' | sed 's/  */ /g' >"$dir/diff"
  # The master's group goes; the door's D changed in place, comment kept;
  # the rat behind the office's last command; the far side's D changed
  # where the zone has one (DikuMUD's state 7), else added.
  case $layout in
    diku) want="<M 0 11 1 100|<G 1 150 2|<E 1 151 5 5|<D 0 100 1 0|>D 0 100 1 2|>M 0 12 2 100|<D 0 102 3 7|>D 0 102 3 2|" ;;
    circle) want="<M 0 11 1 100|<E 1 151 5 5|<D 0 100 1 0|>D 0 100 1 2|>M 0 12 2 100|>D 0 102 3 2|" ;;
    tba) want="<M 0 11 1 100 -1|<T 1 0 9000 -1|<V 1 0 0 0|<E 1 151 5 5|<D 0 100 1 0|>D 0 100 1 2|>M 0 12 2 100|>D 0 102 3 2|" ;;
  esac
  check "$layout: the diff is the changed lines only (got: $(cat "$dir/diff"))" \
    test "$(awk '{ s = $1 $2; for (i = 3; i <= NF && $i ~ /^-?[0-9]+$/; i++) s = s " " $i; print s }' "$dir/diff" | tr '\n' '|')" = "$want"
  check "$layout: the backup is the old file" cmp "$work/$layout.before" "$dir/$(cd "$dir" && ls | grep -i '^backup\.zon$')"
  (cd "$dir" && printf '%s\n' harbour harbour 100 look "open blue" "load mobile 10" q y n | timeout 20 "$bin" >again.txt 2>&1)
  check "$layout: the second session finds the rat" has "A wharf rat scurries between the barrels." "$dir/again.txt"
  check "$layout: and the lock" has "Sorry, it's locked." "$dir/again.txt"
  check "$layout: a change given up at QUIT is not written" has "Zone 1 not saved. Save it now? [Y/n] n" "$dir/again.txt"
  check "$layout: nothing written then" test "$(grep -c '^M 0 10 1 100' "$dir/$zon")" -eq 0
done
exit $fail

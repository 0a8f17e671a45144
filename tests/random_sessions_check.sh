#!/usr/bin/env bash
# Random sessions (tools/random_sessions.py) for a fixed seed: the sample
# world, fresh --new worlds and directories, and the stock world and the
# CircleMUD and tbaMUD world directories (when ../shared/worlds holds them)
# go through sessions of random commands and editor keys; nothing may
# crash, hang, damage a record it did not save, or leave what --check or the
# game would trip over. A longer run by hand:
#   tools/random_sessions.py --sessions 5000 --seed 7 --keep /tmp/findings
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
sessions=${RANDOM_SESSIONS:-40}
python3 "$src/tools/random_sessions.py" --roomkit "$bin" --sessions "$sessions" --seed 26 \
  --shared "$src/../shared/worlds" --examples "$src/examples" --keep "$work/findings" --timeout 60 \
  >"$work/out.txt" 2>&1
status=$?
check "random sessions: no finding (status $status)" test "$status" -eq 0
check "random sessions: all $sessions played" grep -q " $sessions sessions," "$work/out.txt"
check "random sessions: nothing left behind" test -z "$(ls -A "$TMPDIR")"
cat "$work/out.txt"
[ "$fail" -eq 0 ] && echo "random sessions check passed"
exit "$fail"

#!/usr/bin/env bash
# Every signal whose default action ends the process, sent to roomkit in a
# real 80x25 terminal under tmux, once while it waits at the first start
# question and once at the command prompt. Each time the terminal must come
# back: icanon and echo set, tty modes as before, alternate screen left,
# cursor shown, the shell on the screen. The exit status is 128 + signal:
# the program's own for the end signals, the signal's death for those that
# dump core.
#
# Usage: signals_terminal_check.sh ROOMKIT_BINARY SOURCE_DIR
set -u

source "$(dirname "$0")/tmux_lib.sh" signals "$@"

end_signals="TERM HUP INT PIPE ALRM USR1 USR2 VTALRM PROF IO STKFLT PWR RTMIN RTMIN+7 RTMAX"
core_signals="QUIT ILL ABRT FPE SEGV BUS TRAP SYS XCPU XFSZ"

sanitized=0
grep -qa "__asan_init" "$bin" 2>/dev/null && sanitized=1

# Each run records the tty modes before and after, the process id, the
# signals ignored on entry and the exit status. No core files.
cat >"$work/run.sh" <<'EOF'
ulimit -c 0
stty -g >stty.before
sh -c 'echo $$ >pid; grep "^SigIgn:" /proc/$$/status >sigign 2>/dev/null; exec "$0"' "$ROOMKIT"
echo $? >status
stty -g >stty.after
stty -a >stty.after-a
echo "SHELL IS BACK"
exec sleep 600
EOF

# One session for each signal, named after it, in its own copy of the world.
start_all() {
  local name dir
  for name in $signals; do
    dir=$work/$phase-$name
    mkdir "$dir" && cp "$src"/examples/* "$dir/" || fail "cannot copy the examples"
    T -f /dev/null new-session -d -s "$phase-$name" -x 80 -y 25 -c "$dir" \
      "ROOMKIT='$bin' sh ../run.sh" || fail "tmux cannot start a session"
  done
}
# The tty's local modes as words: "icanon", "-icanon" ...
has_mode() { tr ' ;' '\n\n' <"$1" | grep -qx -- "$2"; }

# check_one NAME: the signal was sent; the terminal and the status are right.
check_one() {
  local name=$1 dir=$work/$phase-$1 what="$phase, SIG$1" num status
  target=$phase-$name
  num=$(kill -l "$name")
  wait_file "$dir/status" || fail "$what: the program did not end"
  status=$(cat "$dir/status")
  if [ "$sanitized" = 1 ] && [[ " $core_signals " == *" $name "* ]]; then
    # The sanitizer runtime may catch a crash signal and exit its own way.
    [ "$status" -ne 0 ] || fail "$what: exit status 0"
  else
    [ "$status" = $((128 + num)) ] || fail "$what: exit status $status, expected $((128 + num))"
  fi
  wait_re "SHELL IS BACK" 50 || fail "$what: the shell did not come back"
  [ "$(T display -p -t "$target" '#{alternate_on}')" = 0 ] || fail "$what: still on the alternate screen"
  [ "$(T display -p -t "$target" '#{cursor_flag}')" = 1 ] || fail "$what: cursor left hidden"
  has_mode "$dir/stty.after-a" icanon || fail "$what: icanon not set"
  has_mode "$dir/stty.after-a" echo || fail "$what: echo not set"
  cmp -s "$dir/stty.before" "$dir/stty.after" || fail "$what: tty modes not restored"
  T kill-session -t "$target"
}

# A signal ignored by whoever started the test stays ignored: not tested.
ignored_on_entry() {
  local mask
  mask=$(awk '{print $2}' "$1/sigign" 2>/dev/null)
  [ -n "$mask" ] && (((16#$mask >> ($2 - 1)) & 1))
}

signals=
for name in $end_signals $core_signals; do
  kill -l "$name" >/dev/null 2>&1 && signals+=" $name"
done

for phase in question prompt; do
  start_all
  for name in $signals; do
    target=$phase-$name
    wait_re "Enter worldfile" || fail "$phase, SIG$name: no first question"
    [ "$(T display -p -t "$target" '#{alternate_on}')" = 1 ] || fail "$target: not in full-screen mode"
    if [ $phase = prompt ]; then
      T send-keys -t "$target" Enter
      wait_re "Enter mobfile" || fail "$target: no question for the mobile file"
      T send-keys -t "$target" Enter
      wait_re "At what location|^> ?$" || fail "$target: files not opened"
      screen | grep -q "At what location" && T send-keys -t "$target" Enter
      wait_re "^> ?$" || fail "$target: no command prompt"
    fi
  done
  tested=
  for name in $signals; do
    dir=$work/$phase-$name
    wait_file "$dir/pid" || fail "$phase, SIG$name: no process id"
    if ignored_on_entry "$dir" "$(kill -l "$name")"; then
      echo "note: SIG$name is ignored in this environment; not tested"
      T kill-session -t "$phase-$name"
      continue
    fi
    kill -s "$name" "$(cat "$dir/pid")"
    tested+=" $name"
  done
  for name in $tested; do check_one "$name"; done
done

echo "signals terminal check passed:$signals"
exit 0

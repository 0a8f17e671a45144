#!/usr/bin/env bash
# A terminal that cannot serve: standard input and output are ttys, but the
# terminal type has no cursor addressing (dumb), no terminfo entry, or TERM
# is not set. Roomkit must say so in one line on standard error and exit
# with status 1, sending nothing else to the terminal and leaving its modes
# as they were.
#
# Usage: unusable_terminal_check.sh ROOMKIT_BINARY SOURCE_DIR
set -u

source "$(dirname "$0")/tmux_lib.sh" unusable "$@"

# The run waits for "go", so that everything the pane receives is logged.
cat >"$work/run.sh" <<'EOF'
while [ ! -e go ]; do sleep 0.05; done
stty -g >stty.before
if [ "$CASE_TERM" = unset ]; then unset TERM; else export TERM="$CASE_TERM"; fi
"$ROOMKIT"
echo "status=$?" >&2
stty -g >stty.after
exec sleep 600
EOF

cases=(
  "dumb|roomkit: this terminal (TERM=dumb) cannot be used: it has no cursor addressing"
  "rk-no-such-type|roomkit: this terminal (TERM=rk-no-such-type) cannot be used: it has no terminfo entry"
  "unset|roomkit: this terminal cannot be used: TERM is not set"
)
for c in "${cases[@]}"; do
  term=${c%%|*} want=${c#*|}
  dir=$work/$term
  mkdir "$dir" && cp "$src"/examples/* "$dir/" || fail "cannot copy the examples"
  T kill-session -t rk >/dev/null 2>&1
  T -f /dev/null new-session -d -s rk -x 100 -y 25 -c "$dir" \
    "ROOMKIT='$bin' CASE_TERM='$term' sh ../run.sh" || fail "tmux cannot start a session"
  T pipe-pane -o -t rk "cat >'$dir/pane.log'" || fail "cannot log the pane"
  touch "$dir/go"
  wait_for "status=" || fail "$term: the program did not end"
  for _ in $(seq 50); do [ -e "$dir/stty.after" ] && break; sleep 0.1; done
  T pipe-pane -t rk
  got=$(tr -d '\r' <"$dir/pane.log")
  [ "$got" = "$want"$'\n'"status=1" ] ||
    fail "$term: the terminal received $(printf '%q' "$got"), expected the message and status 1"
  cmp -s "$dir/stty.before" "$dir/stty.after" || fail "$term: tty modes changed"
  # Nothing of the program's own (settings, logs) was written.
  [ -z "$(find "$dir" -newer "$dir/go" ! -name 'stty.*' ! -name pane.log ! -path "$dir")" ] ||
    fail "$term: files written: $(find "$dir" -newer "$dir/go")"
done

echo "unusable terminal check passed"
exit 0

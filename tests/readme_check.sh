#!/usr/bin/env bash
# Runs every README block marked "<!-- example: ... -->" as written, in a
# directory holding a copy of the sample world (examples/) with the built
# roomkit on the PATH: each must end with status 0 and no output of the
# program may show a refused command, location or file.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
mkdir -p "$work/bin"
ln -s "$bin" "$work/bin/roomkit"

# The marked blocks, each into a file of its own.
awk -v dir="$work" '
  /^<!-- example:/ { marked = 1; next }
  marked && /^```/ { inside = 1; marked = 0; n++; next }
  inside && /^```/ { inside = 0; next }
  inside { print > (dir "/example" n ".sh") }
  !inside && !/^[[:space:]]*$/ { marked = 0 }
' "$src/README.md"
blocks=$(find "$work" -maxdepth 1 -name 'example*.sh' | sort)
check "the README has marked examples" test "$(wc -l <<<"$blocks")" -ge 2

for block in $blocks; do
  name=$(basename "$block" .sh)
  run=$work/run-$name
  mkdir -p "$run" && cp -r "$src/examples" "$run/"
  (cd "$run" && PATH="$work/bin:$PATH" timeout 20 bash -eo pipefail "$block" >"$work/$name.out" 2>"$work/$name.err")
  status=$?
  check "$name ($(head -n1 "$block")): status 0 (got $status; $(head -c 300 "$work/$name.err"))" \
    test "$status" -eq 0
  # What the program wrote: the block's output and any file it created.
  bad=$(cd "$run" && { cat "$work/$name.out" "$work/$name.err"; find . -newer "$block" -type f -name '*.log' -exec cat {} +; } |
        grep -E "Huh\?|Unknown location\.|File not found\.|not found\.|NOT a very good idea" | head -n3)
  check "$name: nothing refused (got: $bad)" test -z "$bad"
done

[ $fail -ne 0 ] && exit 1
echo "readme_check: all passed"

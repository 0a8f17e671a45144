#!/usr/bin/env bash
# The source folders include only downwards (scripts/check-layers.sh), and
# the check itself notices an include that reaches up.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
layers=$src/scripts/check-layers.sh

check "the source tree keeps the ladder" bash "$layers" "$src/src"

# A small tree: one legal include, then one that reaches up.
mkdir -p "$work/src/core" "$work/src/files" "$work/src/widgets"
echo '#include "platform/files.h"' > "$work/src/core/a.cpp"
echo '#include "core/a.h"' > "$work/src/files/b.cpp"
check "downward includes pass" bash "$layers" "$work/src"
echo '#include "commands/lifecycle.h"' >> "$work/src/files/b.cpp"
bash "$layers" "$work/src" > "$work/out.txt"
check "an upward include fails" test $? -eq 1
check "and is named" grep -q "files/b.cpp: includes commands/lifecycle.h" "$work/out.txt"
echo '#include "walk/doors.h"' > "$work/src/widgets/c.cpp"
bash "$layers" "$work/src" > "$work/out.txt"
check "a sideways include fails" grep -q "widgets/c.cpp: includes walk/doors.h" "$work/out.txt"
# The record grammar does no input or output: a pure header below it
# passes, one that reads files or the console does not.
mkdir -p "$work/src/formats"
echo '#include "core/text_utils.h"' > "$work/src/formats/d.cpp"
rm "$work/src/widgets/c.cpp"
echo '#include "core/a.h"' > "$work/src/files/b.cpp"
check "formats/ may include what does no input or output" bash "$layers" "$work/src"
echo '#include "platform/files.h"' >> "$work/src/formats/d.cpp"
bash "$layers" "$work/src" > "$work/out.txt"
check "formats/ including a file reader fails" grep -q "formats/d.cpp: includes platform/files.h" "$work/out.txt"
# Below talk/ nothing writes to the console: core/ and files/ including it
# fail, talk/ may.
mkdir -p "$work/src/talk"
echo '#include "core/text_utils.h"' > "$work/src/formats/d.cpp"
echo '#include "platform/console.h"' > "$work/src/talk/e.cpp"
check "talk/ may include the console" bash "$layers" "$work/src"
for below in core files; do
  echo '#include "platform/console.h"' > "$work/src/$below/f.cpp"
  bash "$layers" "$work/src" > "$work/out.txt"
  check "$below/ including the console fails" grep -q "$below/f.cpp: includes platform/console.h" "$work/out.txt"
  rm "$work/src/$below/f.cpp"
done
echo '#include "talk/errors.h"' > "$work/src/files/g.cpp"
bash "$layers" "$work/src" > "$work/out.txt"
check "files/ including talk/ fails" grep -q "files/g.cpp: includes talk/errors.h" "$work/out.txt"
exit $fail

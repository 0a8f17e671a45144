#!/usr/bin/env bash
# Builds Roomkit (installing what is missing) and starts it on a working copy
# of the sample world in examples/. The copy lives in build/sample-world, so
# saving there never changes the files in the repository.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target roomkit
world="$top/build/sample-world"
if [ ! -d "$world" ]; then
  mkdir -p "$world"
  cp examples/WORK.WLD examples/WORK.MOB examples/HELP.MUD "$world/"
fi
cd "$world"
exec "$top/build/default/roomkit"

#!/usr/bin/env bash
# Builds the Debian package of Roomkit: a release build installed under /usr
# in build/package (installing what is missing first), packed by cpack. The
# last line printed is the path of the package.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
out=$top/build/package
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DROOMKIT_TESTS=OFF >/dev/null
cmake --build "$out"
rm -f "$out"/roomkit_*.deb
(cd "$out" && cpack -G DEB >cpack.log 2>&1) || { cat "$out/cpack.log"; exit 1; }
ls "$out"/roomkit_*.deb

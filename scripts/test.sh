#!/usr/bin/env bash
# Builds Roomkit and runs every test (installing what is missing).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default

#!/bin/sh
# Start-up on a generated 30,000-location world, against `wc -l` on the same
# file. Usage: bench/startup_bench.sh <roomkit binary> [--rooms N] [--repeat N]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/startup_bench.py" "$@"

#!/bin/sh
# Start-up on generated worlds of 12 MB and 50 MB, against `wc -l` on the
# same file. Usage: bench/startup_bench.sh <roomkit binary> [--repeat N]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec python3 "$here/startup_bench.py" "$@"

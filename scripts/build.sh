#!/usr/bin/env bash
# Configures (once) and builds one build folder. Usage: build.sh DIR [cmake -D options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
fi
jobs=${BRIMVALE_JOBS:-$(nproc)}
cmake --build "$dir" -j "$jobs"

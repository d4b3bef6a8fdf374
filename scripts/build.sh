#!/usr/bin/env bash
# Configures (once) and builds one build folder, with warnings as errors.
# Usage: build.sh DIR [cmake -D options...] [-- TARGET...]   (no targets: everything)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
options=() targets=()
while (($#)); do
  if [[ $1 == -- ]]; then shift; targets=("$@"); break; fi
  options+=("$1"); shift
done
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja -DBRIMVALE_WERROR=ON "${options[@]}" >/dev/null
fi
# One compile job per core, but no more than the free memory holds (sanitizer builds take up to 2 GiB a job).
mem_jobs=$(awk '/MemAvailable/ {print int($2 / 2097152)}' /proc/meminfo 2>/dev/null || echo 0)
jobs=${BRIMVALE_JOBS:-$(nproc)}
if [[ -z "${BRIMVALE_JOBS:-}" && "$mem_jobs" -ge 1 && "$mem_jobs" -lt "$jobs" ]]; then jobs=$mem_jobs; fi
cmake --build "$dir" -j "$jobs" ${targets[@]:+--target "${targets[@]}"}

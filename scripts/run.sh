#!/usr/bin/env bash
# Installs what is missing, builds, and runs the app's main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$root/build/src/app/brimvale" --headless --frames 120 "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and runs the app's main job: a headless paint run of a built-in picture
# (default animal_lion; further arguments go to `brimvale paint`), written into build/paint-run/.
# `scripts/run.sh animal_lion --video` also records the replay and makes build/paint-run/out/animal_lion_replay.mp4.
# `scripts/run.sh --picture ID [OPTIONS]` opens the app's window on picture ID instead, as a tap on its gallery cell
# would (the loading window, then the paint screen), to paint it with the mouse.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [[ ${1:-} == --picture ]]; then
  [[ -n ${2:-} ]] || { echo "run.sh: --picture needs a picture id" >&2; exit 2; }
  picture=$2
  shift 2
  exec "$root/build/src/app/brimvale" --open-picture "$picture" "$@"
fi
picture=${1:-animal_lion}
shift || true
exec "$root/build/src/app/brimvale" paint "$picture" --data-dir "$root/build/paint-run/data" \
  --out "$root/build/paint-run/out" "$@"

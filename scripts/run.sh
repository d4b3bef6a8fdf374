#!/usr/bin/env bash
# Installs what is missing, builds, and runs the app. Two roads:
#   scripts/run.sh [app options]            the app in its window, on the built-in package, offline
#   scripts/run.sh --picture ID [options]   the window, opened on picture ID as a tap on its gallery cell would
#   scripts/run.sh paint [ID] [options]     the headless paint run of one picture, into build/paint-run/
# Without a display the first road says so and takes the second.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app="$root/build/src/app/brimvale"
default_picture=animal_lion_2

usage() {
  cat <<EOF
usage: scripts/run.sh [app options]
       scripts/run.sh --picture ID [app options]
       scripts/run.sh paint [ID] [paint options]
       scripts/run.sh --help

Both install the missing Debian packages, build into build/ and then run:
  (no arguments)   the app in its window on the built-in package, offline (--net off unless a
                   network option --net, --cdn-host or --clock-url is given); other options go to
                   the app as they are (build/src/app/brimvale --help lists them). The player's
                   data stays in the app's default folder between runs. Without a display (neither
                   DISPLAY nor WAYLAND_DISPLAY set) it says so and runs the paint run below.
  --picture ID     the same window, opened on picture ID as a tap on its gallery cell would (the
                   loading window, then the paint screen), to paint it with the mouse;
                   --paint-screen legacy|game opens it in an older paint screen instead.
  paint [ID]       paint one built-in picture headless (default $default_picture), written into
                   build/paint-run/ (data/ and out/); e.g. scripts/run.sh paint $default_picture --video
                   also makes build/paint-run/out/${default_picture}_replay.mp4
                   (build/src/app/brimvale paint --help and --list for its options and pictures)
EOF
}

paint_run() {
  local picture=${1:-$default_picture}
  shift || true
  exec "$app" paint "$picture" --data-dir "$root/build/paint-run/data" --out "$root/build/paint-run/out" "$@"
}

build() {
  "$root/scripts/deps.sh"
  "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

if [[ ${1:-} == --help || ${1:-} == -h ]]; then
  usage
  exit 0
fi

if [[ ${1:-} == paint ]]; then
  shift
  build
  paint_run "$@"
fi

# The window road: every argument reaches the app unchanged, in order. An option this script reads itself gets its
# own case below (taking its value with another shift); the rest fall through to the app.
app_args=()
network_given=false
while (($#)); do
  case $1 in
    --net | --net=* | --cdn-host | --cdn-host=* | --clock-url | --clock-url=*) network_given=true ;;
    --picture)
      [[ -n ${2:-} ]] || { echo "run.sh: --picture needs a picture id" >&2; exit 2; }
      app_args+=(--open-picture "$2")
      shift 2
      continue
      ;;
  esac
  app_args+=("$1")
  shift
done
if ! $network_given; then app_args=(--net off "${app_args[@]}"); fi

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "scripts/run.sh: no display (DISPLAY and WAYLAND_DISPLAY unset): running the headless paint run of" \
    "$default_picture instead (scripts/run.sh --help)"
  build
  paint_run
fi

build
exec "$app" "${app_args[@]}"

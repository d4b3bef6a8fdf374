#!/usr/bin/env bash
# Renders the share art from the SVGs of this folder (the project's own drawings, Quicksand for the lettering):
#   assets/resources/Textures/_Paint/shuiyin.png   the watermark stamped on saved and shared pictures
#   assets/files/VelmoLogo/VF1_00.png ... VF1_29.png  the ending clip of the share video (one second at 30 fps)
# Needs rsvg-convert (librsvg2-bin) and the Quicksand font (fonts-quicksand).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "$root/assets/resources/Textures/_Paint" "$root/assets/files/VelmoLogo"
rsvg-convert -w 240 -h 64 "$here/watermark.svg" -o "$root/assets/resources/Textures/_Paint/shuiyin.png"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for i in $(seq 0 29); do
  # The brush stroke draws itself over the first 18 frames, the name fades in from frame 8 to 22.
  t=$(awk -v i="$i" 'BEGIN { v = i / 17; if (v > 1) v = 1; printf "%.4f", v }')
  a=$(awk -v i="$i" 'BEGIN { v = (i - 8) / 14; if (v < 0) v = 0; if (v > 1) v = 1; printf "%.4f", v }')
  dash=$(awk -v t="$t" 'BEGIN { printf "%.1f", 520 * (1 - t) }')
  sed -e "s/@DASH@/$dash/" -e "s/@ALPHA@/$a/" "$here/ending_frame.svg" >"$tmp/f.svg"
  rsvg-convert -w 512 -h 512 "$tmp/f.svg" -o "$root/assets/files/VelmoLogo/$(printf 'VF1_%02d.png' "$i")"
done

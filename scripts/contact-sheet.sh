#!/usr/bin/env bash
# Renders every picture of content/pictures/pictures.tsv from the built package (and the network-only ones from
# beside it) with brimvale-pic, unpainted and painted side by side under its id, and tiles the cells into pages
# with ffmpeg. Authoring step, not part of the build.
#   scripts/contact-sheet.sh [BUILD_DIR] [OUT_PREFIX] [CELL_PX] [COLUMNS] [ROWS]
# Writes OUT_PREFIX-1.png, OUT_PREFIX-2.png, ... (default docs/catalogue-contact-sheet).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
prefix=${2:-$root/docs/catalogue-contact-sheet}
cell=${3:-200}
cols=${4:-6}
rows=${5:-6}
pic="$build/brimvale-pic"
[[ -x "$pic" ]] || { echo "build brimvale-pic first ($pic)" >&2; exit 2; }
command -v ffmpeg >/dev/null || { echo "ffmpeg is needed" >&2; exit 2; }
font=/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
[[ -f "$font" ]] || font=$(fc-match -f '%{file}' sans 2>/dev/null)
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
n=0
while IFS=$'\t' read -r id _rest; do
  [[ -z "$id" || "$id" == \#* ]] && continue
  lv="$build/assets/files/ImageDatas/$id.lv"
  [[ -f "$lv" ]] || lv="$build/network_pictures/$id.lv"
  [[ -f "$lv" ]] || { echo "no container for $id" >&2; exit 1; }
  "$pic" render "$lv" "$tmp/u.png" >/dev/null
  "$pic" render "$lv" "$tmp/p.png" --painted >/dev/null
  # Each half fitted into a square on white, the id underneath.
  fit="scale=$cell:$cell:force_original_aspect_ratio=decrease:flags=area,pad=$cell:$cell:(ow-iw)/2:(oh-ih)/2:color=white"
  ffmpeg -nostdin -v error -y -i "$tmp/u.png" -i "$tmp/p.png" -filter_complex \
    "[0]format=rgba,$fit[a];[1]format=rgba,$fit[b];[a][b]hstack,pad=iw+8:ih+34:4:4:color=0xdddddd,drawtext=fontfile=$font:text='$id':fontsize=20:fontcolor=black:x=(w-tw)/2:y=h-27" \
    -frames:v 1 "$tmp/cell_$(printf %03d "$n").png"
  n=$((n + 1))
done < "$root/content/pictures/pictures.tsv"
per=$((cols * rows))
rm -f "$prefix"-*.png
page=1
for ((start = 0; start < n; start += per)); do
  count=$((n - start < per ? n - start : per))
  ffmpeg -nostdin -v error -y -start_number "$start" -i "$tmp/cell_%03d.png" -frames:v "$count" \
    -vf "tile=${cols}x${rows}:color=0xdddddd" -frames:v 1 "$prefix-$page.png"
  page=$((page + 1))
done
echo "$n pictures on $((page - 1)) pages: $prefix-*.png"

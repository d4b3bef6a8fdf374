#!/usr/bin/env bash
# Authoring step (not part of the build): renders each drawing of pictures.tsv with rsvg-convert and
# reduces it to a flat-colour picture source with brimvale-art. The outputs are committed beside this
# script; the build turns them into the app's pictures. Needs librsvg2-bin and openclipart-svg.
#   content/pictures/make.sh [BUILD_DIR] [ID...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}; shift || true
art="$build/brimvale-art"
[[ -x "$art" ]] || { echo "build brimvale-art first ($art)" >&2; exit 2; }
clipart=/usr/share/openclipart/svg
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
while IFS=$'\t' read -r id class width height backdrop colours min_region source marks; do
  [[ -z "$id" || "$id" == \#* ]] && continue
  if (($#)) && [[ ! " $* " == *" $id "* ]]; then continue; fi
  out="$here/$id.png"
  cells=()
  if [[ "$backdrop" == *+cells:* ]]; then cells=(--subject-cells "${backdrop#*+cells:}"); backdrop=${backdrop%%+cells:*}; fi
  if [[ "$source" == long:pattern:* ]]; then
    # One pattern twice as wide, cut into its two halves; the row of either half makes both.
    "$art" pattern "$tmp/long.png" --size "$((2 * width))x$height" --backdrop "$backdrop" --colours "$colours" \
      --min-region "$min_region" >/dev/null
    base=${id%_?}
    "$art" split "$tmp/long.png" "$here/${base}_a.png" "$here/${base}_b.png"
    stats="long half"
  elif [[ "$source" == pattern ]]; then
    stats=$("$art" pattern "$out" --size "${width}x$height" --backdrop "$backdrop" --colours "$colours" \
      --min-region "$min_region")
  else
    margin=48
    rsvg-convert -a -w $((width - 2 * margin)) -h $((height - 2 * margin)) "$clipart/$source" -o "$tmp/$id.png"
    stats=$("$art" flatten "$tmp/$id.png" "$out" --size "${width}x$height" --margin $margin --backdrop "$backdrop" \
      --colours "$colours" --min-region "$min_region" "${cells[@]}")
  fi
  echo "$id ($class): $stats"
done < "$here/pictures.tsv"

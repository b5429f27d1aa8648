#!/usr/bin/env bash
# Draws scrzelk.ico: a gold letter Z with a deep extruded side on a night-blue tile, at the sizes
# Windows asks a screen saver's icon for. Run by hand when the icon changes; the .ico is committed.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 256x256 xc:none \
  -fill '#0b1a3a' -draw 'roundrectangle 8,8 247,247 40,40' \
  -fill '#14306b' -draw 'roundrectangle 20,20 235,235 30,30' \
  "$work/tile.png"
# The extruded side: the letter stamped again and again, stepping down and to the right.
side=()
for i in $(seq 12 -1 1); do
  side+=( -fill "rgb($((90 + i * 5)),$((40 + i * 3)),10)" -annotate "+$((66 + i * 2))+$((200 + i * 2))" Z )
done
convert "$work/tile.png" -font "$font" -pointsize 200 "${side[@]}" \
  -fill '#ffcc33' -stroke '#fff2b0' -strokewidth 2 -annotate +66+200 Z "$work/icon256.png"
convert "$work/icon256.png" -define icon:auto-resize=256,48,32,16 scrzelk.ico

#!/usr/bin/env bash
# Draws the bundled demo game's pictures with ImageMagick (Debian package
# imagemagick): run it from the repository's top folder and commit the result.
set -euo pipefail
# shellcheck source=tools/demo/rle_bitmap.sh
source "$(dirname "$0")/rle_bitmap.sh"
out=examples/demo
# A dusk sky over a green hill.
convert -size 640x480 gradient:'#1d2b64'-'#f8cdda' \
  -fill '#2e6b3a' -draw 'ellipse 320,560 520,220 0,360' \
  -fill '#fff6c8' -draw 'circle 500,110 500,140' \
  -quality 85 "$out/bg.jpg"
# A simple figure on white, which the game's mask colour makes transparent,
# in two expressions (8-bit run-length encoded bitmaps, so they stay small).
figure=(-size 200x300 xc:white
  -fill '#d94f4f' -draw 'roundrectangle 50,120 150,290 20,20'
  -fill '#f2c9a0' -draw 'circle 100,70 100,115'
  -fill '#3b2a20' -draw 'ellipse 100,45 48,28 180,360')
face() {
  local target=$1
  shift
  rle "$out/$target" "${figure[@]}" "$@"
}
face chara.bmp -fill '#3b2a20' -draw 'circle 84,74 84,79' -draw 'circle 116,74 116,79' \
  -fill none -stroke '#b03030' -strokewidth 3 -draw 'line 92,94 108,94'
face chara_smile.bmp -fill none -stroke '#3b2a20' -strokewidth 3 \
  -draw 'arc 76,68 92,80 180,360' -draw 'arc 108,68 124,80 180,360' \
  -stroke '#b03030' -draw 'arc 88,84 112,100 0,180'

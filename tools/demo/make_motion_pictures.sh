#!/usr/bin/env bash
# Draws the pictures of the demo game's motion scene (wipe, character and
# foreground animation, the shooting star, scroll, click mark) with ImageMagick (Debian package
# imagemagick): run it from the repository's top folder and commit the result.
# Bitmaps are 8-bit run-length encoded, so the flat pictures stay small.
set -euo pipefail
out=examples/demo
# shellcheck source=tools/demo/rle_bitmap.sh
source "$(dirname "$0")/rle_bitmap.sh"
# A night sky with a moon and a few stars.
convert -size 640x480 gradient:'#020414'-'#1b2a5a' \
  -fill '#f4f1d0' -draw 'circle 120,100 120,135' \
  -fill '#ffffff' -draw 'point 300,60' -draw 'point 420,140' -draw 'point 560,90' -draw 'point 250,200' \
  -fill '#10301c' -draw 'ellipse 320,560 520,220 0,360' \
  -quality 85 "$out/night.jpg"
# The meadow beyond the wood: a sky full of stars over dark grass.
stars=()
for index in $(seq 0 59); do
  stars+=(-draw "point $(((index * 97 + 31) % 640)),$(((index * 53 + 17) % 300))")
done
convert -size 640x480 gradient:'#01020c'-'#162048' \
  -fill '#fff8e0' "${stars[@]}" \
  -fill '#f4f1d0' -draw 'circle 170,130 170,150' \
  -fill '#0b2414' -draw 'ellipse 320,540 520,160 0,360' \
  -quality 85 "$out/meadow.jpg"
# A night panorama twice the screen's width for the endless scroll: the Milky
# Way as a pale band, stars, and the line of the hills.
stars=()
for index in $(seq 0 139); do
  stars+=(-draw "point $(((index * 137 + 11) % 1280)),$(((index * 71 + 5) % 380))")
done
convert -size 1280x480 gradient:'#02030f'-'#1a2450' \
  \( -size 1280x480 xc:none -fill '#4a5690' \
  -draw 'polygon 0,300 300,120 700,60 1280,300 1280,360 700,130 300,190 0,360' -blur 0x30 \) -composite \
  -fill '#fff8e0' "${stars[@]}" -draw 'circle 260,90 260,92' -draw 'circle 820,140 820,142' \
  -draw 'circle 1100,60 1100,62' -draw 'circle 520,230 520,232' \
  -fill '#0b2414' -draw 'polygon 0,420 200,380 420,400 640,360 900,390 1100,370 1280,420 1280,480 0,480' \
  -quality 85 "$out/sky.jpg"
# Three wipe masks: white (the mask colour) uncovers the new picture, black keeps the old.
for step in 1 2 3; do
  rle "$out/wipe$step.bmp" -size 640x480 xc:black -fill white \
    -draw "rectangle 0,0 $((step * 160 - 1)),479"
done
# Three frames of a waving figure on white, which the mask colour makes transparent.
for frame in 1 2 3; do
  angle=$(((frame - 2) * 30))
  rle "$out/wave$frame.bmp" -size 640x480 xc:white \
    -fill '#d94f4f' -draw 'roundrectangle 270,270 370,440 20,20' \
    -fill '#f2c9a0' -draw 'circle 320,220 320,265' \
    -fill '#3b2a20' -draw 'ellipse 320,195 48,28 180,360' \
    -draw 'circle 304,224 304,229' -draw 'circle 336,224 336,229' \
    -stroke '#d94f4f' -strokewidth 16 -draw "line 360,300 $((420 + angle)),$((220 - angle))"
done
# Two frames of twinkling stars for the foreground animation, on white.
rle "$out/stars1.bmp" -size 640x480 xc:white -fill '#fff4a0' \
  -draw 'polygon 130,200 134,210 144,212 134,216 130,226 126,216 116,212 126,210' \
  -draw 'polygon 360,90 363,98 371,100 363,102 360,110 357,102 349,100 357,98' \
  -draw 'circle 300,160 300,163' -draw 'circle 580,180 580,183'
rle "$out/stars2.bmp" -size 640x480 xc:white -fill '#fff4a0' \
  -draw 'circle 130,212 130,215' -draw 'circle 360,100 360,103' \
  -draw 'polygon 300,146 303,156 313,160 303,164 300,174 297,164 287,160 297,156' \
  -draw 'polygon 580,168 583,176 591,180 583,184 580,192 577,184 569,180 577,176'
# A shooting star for the frontmost layer, on white.
rle "$out/meteor.bmp" -size 640x480 xc:white \
  -stroke '#8fa8ff' -strokewidth 2 -draw 'line 200,40 380,150' \
  -stroke '#e0e8ff' -strokewidth 3 -draw 'line 300,101 380,150' \
  -stroke none -fill '#fffbe8' -draw 'circle 382,151 382,157'
# The click mark: three cells of a bouncing triangle, 80x80 each at x = 0, 210, 420.
args=(-size 640x160 xc:white -fill '#ffd84a' -stroke '#7a5a00' -strokewidth 3)
for cell in 0 1 2; do
  left=$((cell * 210))
  drop=$((cell * 10))
  args+=(-draw "polygon $((left + 15)),$((20 + drop)) $((left + 65)),$((20 + drop)) $((left + 40)),$((60 + drop))")
done
rle "$out/mark.bmp" "${args[@]}"

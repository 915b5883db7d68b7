#!/usr/bin/env bash
# Draws the pictures of the demo game's motion scene (fade, overlap, wipe,
# character animation, scroll, click mark) with ImageMagick (Debian package
# imagemagick): run it from the repository's top folder and commit the result.
# Bitmaps are 8-bit run-length encoded, so the flat pictures stay small.
set -euo pipefail
out=examples/demo
rle() {
  local target=$1
  shift
  convert "$@" -type Palette -colors 16 -compress RLE "BMP3:$target"
}
# A night sky with a moon and a few stars.
convert -size 640x480 gradient:'#020414'-'#1b2a5a' \
  -fill '#f4f1d0' -draw 'circle 120,100 120,135' \
  -fill '#ffffff' -draw 'point 300,60' -draw 'point 420,140' -draw 'point 560,90' -draw 'point 250,200' \
  -fill '#10301c' -draw 'ellipse 320,560 520,220 0,360' \
  -quality 85 "$out/night.jpg"
# A panorama twice the screen's width for the endless scroll.
convert -size 1280x480 gradient:'#7ec8f0'-'#e8f6ff' \
  -fill '#ffffff' -draw 'ellipse 200,120 90,35 0,360' -draw 'ellipse 700,90 120,40 0,360' \
  -draw 'ellipse 1050,160 100,30 0,360' \
  -fill '#4d8f3c' -draw 'rectangle 0,400 1280,480' \
  -fill '#c0392b' -draw 'rectangle 600,340 680,400' -fill '#7f2a1f' -draw 'polygon 590,340 640,300 690,340' \
  -quality 85 "$out/clouds.jpg"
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
    -stroke '#d94f4f' -strokewidth 16 -draw "line 360,300 $((420 + angle)),$((220 - angle))"
done
# The click mark: three cells of a bouncing triangle, 80x80 each at x = 0, 210, 420.
args=(-size 640x160 xc:white -fill '#ffd84a' -stroke '#7a5a00' -strokewidth 3)
for cell in 0 1 2; do
  left=$((cell * 210))
  drop=$((cell * 10))
  args+=(-draw "polygon $((left + 15)),$((20 + drop)) $((left + 65)),$((20 + drop)) $((left + 40)),$((60 + drop))")
done
rle "$out/mark.bmp" "${args[@]}"

#!/usr/bin/env bash
# Draws the demo game's title screen, its back-screen colour map, the
# highlight of each of its three buttons and the pseudo-cursor strips with
# ImageMagick and the IPA fonts (Debian packages imagemagick,
# fonts-ipafont-gothic and fonts-ipafont-mincho). Run it from the
# repository's top folder and commit the result. White is the game's mask
# colour: it stays transparent.
set -euo pipefail
out=examples/demo
# shellcheck source=tools/demo/rle_bitmap.sh
source "$(dirname "$0")/rle_bitmap.sh"
# Buttons: left, right and the top of each of the three rows.
left=220
right=420
tops=(262 314 366)
height=40
labels=(はじめから つづきから おわる)

# The title picture: a starry night over the hill, the name and three buttons.
args=(-size 640x480 gradient:'#050a24'-'#3a3f7a'
  -fill '#fff8d8' -draw 'point 60,40' -draw 'point 140,90' -draw 'point 210,30' -draw 'point 330,70'
  -draw 'point 470,45' -draw 'point 560,100' -draw 'point 600,30' -draw 'point 90,160' -draw 'point 520,170'
  -fill '#fff6c8' -draw 'circle 540,80 540,104'
  -stroke '#fff6c8' -strokewidth 2 -draw 'line 80,60 150,100' -stroke none
  -fill '#14321f' -draw 'ellipse 320,580 560,200 0,360'
  -font IPAMincho -pointsize 64 -fill '#fff3c0' -gravity north -annotate +0+92 '星見の丘'
  -font IPAGothic -pointsize 18 -fill '#c8d0ff' -annotate +0+176 'モノガタリ丸 デモゲーム'
  -gravity northwest)
for row in 0 1 2; do
  top=${tops[$row]}
  args+=(-fill '#1d2350' -stroke '#8f96d8' -strokewidth 2
    -draw "roundrectangle $left,$top $right,$((top + height)) 10,10" -stroke none
    -font IPAGothic -pointsize 22 -fill '#e8ecff' -gravity north
    -annotate "+0+$((top + 8))" "${labels[$row]}" -gravity northwest)
done
convert "${args[@]}" -quality 85 "$out/title.jpg"

# The colour map: one colour per button (yellow, cyan, magenta) on black.
colours=('#ffff00' '#00ffff' '#ff00ff')
args=(-size 640x480 xc:black)
for row in 0 1 2; do
  top=${tops[$row]}
  args+=(-fill "${colours[$row]}" -draw "rectangle $left,$top $right,$((top + height))")
done
rle "$out/title_map.bmp" "${args[@]}"

# A highlight per button: a golden frame and a star beside it, on white.
for row in 0 1 2; do
  top=${tops[$row]}
  rle "$out/title_hi$((row + 1)).bmp" -size 640x480 xc:white \
    -fill none -stroke '#ffd84a' -strokewidth 4 \
    -draw "roundrectangle $((left - 4)),$((top - 4)) $((right + 4)),$((top + height + 4)) 12,12" \
    -stroke '#7a5a00' -strokewidth 1 -fill '#ffd84a' \
    -draw "polygon $((left - 30)),$((top + 8)) $((left - 26)),$((top + 17)) $((left - 16)),$((top + 18)) \
$((left - 24)),$((top + 24)) $((left - 21)),$((top + 34)) $((left - 30)),$((top + 28)) $((left - 39)),$((top + 34)) \
$((left - 36)),$((top + 24)) $((left - 44)),$((top + 18)) $((left - 34)),$((top + 17))"
done

# The pseudo-cursor: an arrow whose tip is the cell's top-left corner.
rle "$out/cursor.bmp" -size 640x160 xc:white \
  -fill '#ffe680' -stroke '#20264a' -strokewidth 2 \
  -draw 'polygon 1,1 1,26 8,20 13,31 18,29 13,18 22,18'
# Over a title button: a star that twinkles through three cells.
args=(-size 640x160 xc:white -stroke '#7a5a00' -strokewidth 1)
fills=('#ffd84a' '#fff0a0' '#ffffc8')
for cell in 0 1 2; do
  x=$((cell * 210))
  r=$((11 + cell * 2))
  q=$((r / 2))
  args+=(-fill "${fills[$cell]}" -draw "polygon $((x + 13)),$((13 - r)) $((x + 13 + q / 2)),$((13 - q / 2)) \
$((x + 13 + r)),13 $((x + 13 + q / 2)),$((13 + q / 2)) $((x + 13)),$((13 + r)) $((x + 13 - q / 2)),$((13 + q / 2)) \
$((x + 13 - r)),13 $((x + 13 - q / 2)),$((13 - q / 2))")
done
rle "$out/cursor_over.bmp" "${args[@]}"

#!/usr/bin/env bash
# The window's scaling and the window kept for the game, in a real SDL
# window on a bare X server (Xvfb) of 1920x1080:
#  1. the window first opens at 1280x960, the largest whole multiple of the
#     frame the screen holds;
#  2. sized to 1280x800 (the frame 1.67 times), a picture of one-pixel lines
#     five pixels apart comes out, along a row, with nearest-neighbour as
#     white runs of one or two pixels (as bright in sum as one or two white
#     pixels); with the sharp filter (the default) as runs of two or three
#     pixels, each as bright in sum as 1.5 to 1.85 white pixels and with a
#     peak near white; with the smooth filter some four pixels wide and some
#     with a peak below 85 % of white;
#  3. the next run opens at the size and place the window was left at, and
#     in full screen when it was left in full screen, even though the game's
#     yume.ini asks for a window; Alt+Enter then gives the kept window back;
#  4. a damaged file is named on standard error once and the window opens at
#     its first size.
# Usage: scaling_window_test.sh MONOGATARI FRAME_CHECK
set -uo pipefail
program=$1
frame_check=$2

for tool in Xvfb xdotool import convert iconv; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/bootstrap installs xvfb, xdotool and imagemagick)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  # The sweep each run starts after its end works in the game's folder.
  for _ in $(seq 50); do pgrep -f -- "$work" >/dev/null || break; sleep 0.1; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

Xvfb -displayfd 3 -fp built-ins -nolisten tcp -screen 0 1920x1080x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy

# A windowed game showing white one-pixel lines on black at x = 10, 15, ... 630.
game="$work/lines"
mkdir "$game"
draw=
for x in $(seq 10 5 630); do draw="$draw line $x,0 $x,479"; done
convert -size 640x480 xc:black -fill white -draw "$draw" -type TrueColor BMP3:"$game/lines.bmp"
printf '%s\r\n' "＃ウィンドウ" "＃注意オフ" | iconv -f UTF-8 -t CP932 >"$game/yume.ini"
printf '%s\r\n' "＃絵" "lines.bmp" "＃クリック待ち" "＃終了" | iconv -f UTF-8 -t CP932 >"$game/start.txt"
kept="$XDG_DATA_HOME/monogatari/lines/monogatari-window.txt"

# start_game [OPTIONS]: starts the game, answers its about box.
start_game() {
  "$program" "$@" "$game" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout 10 xdotool search --sync --classname monogatari | head -n1)
  [ -n "$window" ] || fail "no game window appeared: $(cat "$work/game.log")"
  # Without a window manager the keyboard follows the pointer.
  xdotool mousemove --window "$window" 5 5
  sleep 0.5
  xdotool key Return
}
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}
wait_for_geometry() {
  for _ in $(seq 100); do
    [ "$(geometry)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window is $(geometry), not $1"
}
end_game() {
  xdotool key Escape
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; game_pid=; return 0; }
    sleep 0.1
  done
  fail "the game did not end"
}

# Captures the window once the lines show, and prints the runs of row 400
# of the frame's place (x 107 to 1173 of a 1280x800 window).
line_runs() {
  local name=$1
  for _ in $(seq 100); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$name.png"
    runs=$("$frame_check" runs "$work/$name.png" 400 107 1173)
    [ "$(echo "$runs" | grep -c .)" -eq 125 ] && { echo "$runs"; return 0; }
    sleep 0.1
  done
  fail "$name: not the 125 lines in the window (see $work/$name.png): $runs"
}

# 1. and 2.
start_game --scale-filter nearest
wait_for_geometry 1280x960+320+60
xdotool windowsize "$window" 1280 800
wait_for_geometry 1280x800+320+60
nearest=$(line_runs nearest)
echo "$nearest" | awk '
  $1 != 1 && $1 != 2 { bad = "a run " $1 " pixels wide" }
  $3 < 98 || $2 < 98 * $1 { bad = "a run not wholly white: " $0 }
  { widths[$1]++ }
  END {
    if (bad) { print bad; exit 1 }
    if (widths[1] < 40 || widths[2] < 40) { print "not uneven: " widths[1] " runs of 1, " widths[2] " of 2"; exit 1 }
  }' || fail "nearest-neighbour at 1.67x: $(echo "$nearest" | sort | uniq -c | tr '\n' ';')"
# Kept once it has held still for a second.
for _ in $(seq 50); do grep -q "height = 800" "$kept" 2>/dev/null && break; sleep 0.1; done
grep -q "width = 1280" "$kept" && grep -q "height = 800" "$kept" && grep -q "full-screen = no" "$kept" ||
  fail "the window was not kept: $(cat "$kept" 2>&1)"
end_game

# 3. The kept size and place.
start_game
wait_for_geometry 1280x800+320+60
sharp=$(line_runs sharp)
echo "$sharp" | awk '
  $1 < 2 || $1 > 3 { bad = "a run " $1 " pixels wide" }
  $2 < 150 || $2 > 185 { bad = "a run of brightness " $2 }
  $3 < 85 { bad = "a run of peak " $3 }
  NR == 1 || $2 < least { least = $2 }
  $2 > most { most = $2 }
  END {
    if (bad) { print bad; exit 1 }
    if (most - least > 25) { print "brightness from " least " to " most; exit 1 }
  }' ||
  fail "sharp at 1.67x: $(echo "$sharp" | sort | uniq -c | tr '\n' ';')"
xdotool key alt+Return
wait_for_geometry 1920x1080+0+0
for _ in $(seq 50); do grep -q "full-screen = yes" "$kept" 2>/dev/null && break; sleep 0.1; done
end_game
grep -q "full-screen = yes" "$kept" && grep -q "width = 1280" "$kept" ||
  fail "full screen was not kept with the window's size: $(cat "$kept")"

# Full screen again, though yume.ini asks for a window; Alt+Enter gives the
# kept window back.
start_game --scale-filter smooth
wait_for_geometry 1920x1080+0+0
xdotool key alt+Return
wait_for_geometry 1280x800+320+60
smooth=$(line_runs smooth)
echo "$smooth" | awk '
  NR == 1 || $3 < dimmest { dimmest = $3 }
  $1 > widest { widest = $1 }
  END { if (widest < 4 || dimmest >= 85) { print "as sharp as the sharp filter"; exit 1 } }' ||
  fail "smooth at 1.67x: $(echo "$smooth" | sort | uniq -c | tr '\n' ';')"
end_game

# 4. A damaged file.
printf 'x = 0\ny = 0\nwidth = wide\n' >"$kept"
start_game
wait_for_geometry 1280x960+320+60
end_game
[ "$(grep -c "monogatari-window.txt line 3: width is not a whole number" "$work/game.log")" -eq 1 ] ||
  fail "the damaged file was not named once: $(cat "$work/game.log")"

echo "scaling window: first size 1280x960; at 1.67x nearest uneven, sharp even, smooth wider; size, place and full screen kept"

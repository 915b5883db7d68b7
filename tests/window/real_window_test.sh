#!/usr/bin/env bash
# The game in a real SDL window on a bare X server (Xvfb with only its
# built-in fonts, so the platform cannot draw a message box of its own):
#  1. the demo shows its start-up message in a box drawn in the window,
#     answered by a key press, and then, at four points of its script (the
#     title, a chapter's title, narration and speech), frames equal to those
#     of the headless run;
#  2. a game that stores click positions: "No" to the window question gives
#     full screen, where a click lands on the right game pixel; Alt+Enter
#     goes back to a window, which is resized, and a click lands right again.
# Usage: real_window_test.sh MONOGATARI FRAME_CHECK DEMO_DIR
set -uo pipefail
program=$1
frame_check=$2
demo=$3

for tool in Xvfb xdotool import iconv; do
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
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A display number of its own: Xvfb picks a free one and writes it.
screen_width=1280
screen_height=720
Xvfb -displayfd 3 -fp built-ins -nolisten tcp -screen 0 ${screen_width}x${screen_height}x24 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
export XDG_DATA_HOME="$work/data"

start_game() {
  "$program" "$1" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout 10 xdotool search --sync --classname monogatari | head -n1)
  [ -n "$window" ] || fail "no game window appeared: $(cat "$work/game.log")"
  # Without a window manager the keyboard follows the pointer.
  xdotool mousemove --window "$window" 5 5
}

# The window's area of the screen as a PNG (a capture of the window itself
# misses what the renderer drew).
capture() {
  local x y width height
  eval "$(xdotool getwindowgeometry --shell "$window")"
  x=$X y=$Y width=$WIDTH height=$HEIGHT
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$1"
}

# Waits until the window shows the expected frame (up to 10 s).
expect_frame() {
  local expected=$1 name
  name=$(basename "$expected" .png)
  for _ in $(seq 100); do
    capture "$work/window_$name.png"
    "$frame_check" same "$expected" "$work/window_$name.png" >/dev/null && return 0
    sleep 0.1
  done
  "$frame_check" same "$expected" "$work/window_$name.png"
  fail "the window does not show the headless frame $name (see $work/window_$name.png)"
}

# Waits until the window shows a drawn message box: its title bar colour.
expect_drawn_box() {
  for _ in $(seq 100); do
    capture "$work/box.png"
    [ "$("$frame_check" count "$work/box.png" 0 84 166)" -gt 5000 ] && return 0
    sleep 0.1
  done
  fail "no message box drawn in the window: $(cat "$work/game.log")"
}

wait_for_game_end() {
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; game_pid=; return 0; }
    sleep 0.1
  done
  fail "the game did not end"
}

# 1. The demo against its headless frames: the title with the highlight of
# the button under the mouse, the first chapter's title and its first page
# of speech.
cp -r "$demo" "$work/demo"
cat >"$work/reference.script" <<'SCRIPT'
answer ok
run
wait 1500
move 320 282
wait 100
shot title
click 320 282
run
wait 1500
shot chapter
click 320 240
run
wait 50
shot narration
click 320 240
run
wait 50
shot speech
SCRIPT
"$program" --headless --script "$work/reference.script" --out "$work/reference" "$work/demo" >/dev/null ||
  fail "headless reference run"

# Like expect_frame, but moves the mouse onto (X, Y) before every look: the
# title's buttons light up on a move made once their choice has opened.
expect_frame_hovering() {
  local expected=$1 x=$2 y=$3 name
  name=$(basename "$expected" .png)
  for _ in $(seq 100); do
    xdotool mousemove --window "$window" "$x" $((y + 1)) mousemove --window "$window" "$x" "$y"
    sleep 0.1
    capture "$work/window_$name.png"
    "$frame_check" same "$expected" "$work/window_$name.png" >/dev/null && return 0
  done
  "$frame_check" same "$expected" "$work/window_$name.png"
  fail "the window does not show the headless frame $name (see $work/window_$name.png)"
}

start_game "$work/demo"
expect_drawn_box
grep -q "message box unavailable" "$work/game.log" && fail "the box went to the terminal"
xdotool key Return
expect_frame_hovering "$work/reference/title.png" 320 282
xdotool click 1
expect_frame "$work/reference/chapter.png"
xdotool mousemove --window "$window" 320 240 click 1
expect_frame "$work/reference/narration.png"
xdotool mousemove --window "$window" 320 240 click 1
expect_frame "$work/reference/speech.png"
xdotool key Escape
wait_for_game_end

# 2. Clicks in full screen and in a resized window.
mkdir "$work/clicks"
printf '%s\r\n' "＃ウィンドウ選択" "＃注意オフ" | iconv -f UTF-8 -t CP932 >"$work/clicks/yume.ini"
printf '%s\r\n' "＃変数宣言" "ｘ" "ｙ" "" "＃クリック位置" "ｘ" "ｙ" "＃セーブ" "click1" "＃クリック位置" "ｘ" "ｙ" \
  "＃セーブ" "click2" "＃終了" | iconv -f UTF-8 -t CP932 >"$work/clicks/start.txt"

# The click position a save holds, as "X Y".
saved_position() {
  iconv -f CP932 -t UTF-8 "$1" | tr -d '\r' | awk '/^ｘ$/ { getline; x = $0 } /^ｙ$/ { getline; y = $0 } END { print x, y }'
}
wait_for_file() {
  for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.1; done
  fail "$(basename "$1") was not written: $(cat "$work/game.log")"
}
wait_for_size() {
  for _ in $(seq 100); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ] && return 0
    sleep 0.1
  done
  fail "the window is ${WIDTH}x${HEIGHT}, not $1x$2"
}

start_game "$work/clicks"
expect_drawn_box  # the about message
xdotool key Return
sleep 0.3
expect_drawn_box  # the window question: Tab to "No", which means full screen
xdotool key Tab Return
sleep 0.3
expect_drawn_box  # the colour question of full screen: "No" keeps 16 bits
xdotool key Tab Return
wait_for_size "$screen_width" "$screen_height"
sleep 0.3
# 1280x720 holds the frame 1.5 times, with bars of 160 pixels: game pixel
# (300, 200) covers window pixels 610-611 by 300-301.
xdotool mousemove --window "$window" 611 301 click 1
wait_for_file "$work/clicks/click1"
[ "$(saved_position "$work/clicks/click1")" = "300 200" ] ||
  fail "full-screen click stored $(saved_position "$work/clicks/click1"), not 300 200"

xdotool key alt+Return
wait_for_size 640 480
xdotool windowsize "$window" 1000 600
wait_for_size 1000 600
sleep 0.3
# 1000x600 holds it 1.25 times, with bars of 100 pixels: game pixel
# (100, 50) covers window pixels 225-226 by 63-63.
xdotool mousemove --window "$window" 226 63 click 1
wait_for_file "$work/clicks/click2"
[ "$(saved_position "$work/clicks/click2")" = "100 50" ] ||
  fail "resized-window click stored $(saved_position "$work/clicks/click2"), not 100 50"
wait_for_game_end

echo "real window: message box, frames and clicks as expected"

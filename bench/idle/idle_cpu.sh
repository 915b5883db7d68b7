#!/usr/bin/env bash
# Processor time of a game that waits for the player, in the real SDL window
# on a virtual X display:
#   bench/idle/idle_cpu.sh [SECONDS] [PROGRAM]
# SECONDS (default 20) is the measured span of each case; PROGRAM defaults to
# build/monogatari. Two cases: the bundled demo game at its first click wait,
# and the error screen waiting for its click. Prints the share of one core
# that the game's process used over the span.
# Needs Xvfb, xdotool and xwininfo (scripts/bootstrap installs them).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
program=$(realpath "${2:-build/monogatari}")
settle=3

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  # A game stopped at its message box does not answer the polite signal.
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the pipe.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"

# User and system time of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The start-up message box, found by the built-in window title it carries.
about_box() { xwininfo -root -children 2>/dev/null | grep -F "Ver 01.71" | head -n1; }

# Waits up to 30 s for a condition.
wait_until() {
  for _ in $(seq 300); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
box_shown() { [ -n "$(about_box)" ]; }
box_gone() { [ -z "$(about_box)" ]; }

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait_until sh -c "! kill -0 $game_pid 2>/dev/null" || kill -9 "$game_pid" 2>/dev/null || true
  game_pid=""
}

# Runs the game in folder $2 and measures it once its wait has begun.
measure() {
  local name=$1 folder=$2
  "$program" "$folder" >"$work/$name.log" 2>&1 &
  game_pid=$!
  # Plain-mode games show the about message first; Return answers it. The
  # pointer stands in the middle, over the centred box, which takes the keys.
  if ! wait_until box_shown; then
    echo "$name: the about message did not appear" >&2
    exit 1
  fi
  sleep 0.5
  xdotool mousemove 400 300 key Return
  if ! wait_until box_gone; then
    echo "$name: the about message could not be answered" >&2
    exit 1
  fi
  sleep "$settle"
  local before after
  before=$(cpu_ticks "$game_pid")
  sleep "$seconds"
  after=$(cpu_ticks "$game_pid")
  stop_game
  awk -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v name="$name" \
    'BEGIN { printf "%-14s %6.2f %% of one core over %d s\n", name, 100 * ticks / hz / s, s }'
}

measure click-wait examples/demo

mkdir "$work/error"
cp examples/demo/yume.ini "$work/error/"
printf '%s\r\n%s\r\n' "＃ナゾの命令" "＃クリック待ち" | iconv -f UTF-8 -t SHIFT_JIS >"$work/error/start.txt"
measure error-screen "$work/error"

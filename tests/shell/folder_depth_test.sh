#!/usr/bin/env bash
# A game folder whose path is longer than 151 bytes in Shift_JIS is refused:
# standard error names it with its length and the limit, and the program ends
# with exit status 1, in the window and headless alike. The length is that of
# Shift_JIS, not of the UTF-8 spelling on disk.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Ten "深" are 20 bytes in Shift_JIS and 30 in UTF-8; the padding brings the
# Shift_JIS length of "$work/" + padding + name to the wanted count.
folder_of_length() {
  local bytes=$1 base
  base=$(printf '%s/' "$work" | wc -c)
  printf '%s/%s%s' "$work" "$(printf 'd%.0s' $(seq $((bytes - base - 20))))" "深深深深深深深深深深"
}
make_game() {
  mkdir -p "$1"
  : >"$1/start.st1"
  printf '%s\r\n' "＃注意オフ" | iconv -f UTF-8 -t CP932 >"$1/yume.ini"
}
echo "quit" >"$work/script"

at_limit=$(folder_of_length 151)
make_game "$at_limit"
[ "$(printf '%s' "$at_limit" | wc -c)" -eq 161 ] || fail "the folder at the limit is not 161 bytes in UTF-8"
"$program" --headless --script "$work/script" --out "$work/out" "$at_limit" >/dev/null 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "151 bytes: exit status $status, not 0"
grep -qF "limit" "$work/err" && fail "151 bytes: standard error says: $(cat "$work/err")"

too_deep=$(folder_of_length 152)
make_game "$too_deep"
expected="monogatari: $too_deep: the game folder's path is 152 bytes in Shift_JIS, more than the limit of 151"
check_refusal() {
  local label=$1
  shift
  "$@" >/dev/null 2>"$work/err"
  local status=$?
  [ $status -eq 1 ] || fail "$label: exit status $status, not 1"
  [ "$(grep -cxF "$expected" "$work/err")" -eq 1 ] || fail "$label: standard error says: $(cat "$work/err")"
}
check_refusal "headless" "$program" --headless --script "$work/script" --out "$work/out" "$too_deep"
# Without a display the kit's two boxes go to standard error beside the line.
check_refusal "window" env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$too_deep"
grep -qF "●安全のため終了します。" "$work/err" || fail "window: the second box is not shown"

[ "$failures" -eq 0 ] && echo "folder depth: all checks passed"
exit $((failures > 0))

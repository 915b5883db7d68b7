#!/usr/bin/env bash
# The executable's command line: --version, --help naming every option and
# key, a game folder that is missing or holds no start scenario named on
# standard error with exit status 1, the text hook and the volume options.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$program" --version | grep -Eq '^monogatari [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"

help=$("$program" --help) || fail "--help exit status"
for word in --integer-scale --scale-filter --window-boxes --text-hook wheel "Page Up" "A  " --byte-key --word-key --headless --script --out --version --help \
            --volume --music-volume --effects-volume --skip "F5, F6" "F7, F8" "F9, F10" \
            "left click" "right click" Enter Space Ctrl Up Down F1 F12 Alt+Enter Esc Tab; do
  grep -qF -- "$word" <<<"$help" || fail "--help does not name $word"
done

# A status and a message naming the folder, for the window and headless runs.
expect_refusal() {
  local label=$1 folder=$2 message=$3
  shift 3
  "$@" 2>"$work/err" >/dev/null
  local status=$?
  [ "$status" -eq 1 ] || fail "$label: exit status $status, not 1"
  grep -qF "$folder: $message" "$work/err" || fail "$label: standard error says: $(cat "$work/err")"
}
echo "quit" >"$work/script"
expect_refusal "missing folder" "$work/none" "no such game folder" "$program" "$work/none"
expect_refusal "missing folder, headless" "$work/none" "no such game folder" \
  "$program" --headless --script "$work/script" --out "$work/out" "$work/none"
mkdir "$work/empty"
# Without a display the kit's notice goes to standard error as well.
expect_refusal "no start scenario" "$work/empty" "no start scenario" \
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" "$work/empty"
expect_refusal "no start scenario, headless" "$work/empty" "no start scenario" \
  "$program" --headless --script "$work/script" --out "$work/out" "$work/empty"

# The text hook on standard output: each page in UTF-8, a blank line after it.
mkdir "$work/talk"
printf '%s\r\n' "＃注意オフ" | iconv -f UTF-8 -t CP932 >"$work/talk/yume.ini"
printf '%s\r\n' "＃セリフ" "一頁目の一行" "二行目" "" "＃セリフ" "二頁目" "" "＃クリック待ち" |
  iconv -f UTF-8 -t CP932 >"$work/talk/start.txt"
printf '%s\n' "answer ok" "run" "wait 1" "click 1 1" "run" "wait 1" "quit" >"$work/talk.script"
"$program" --headless --text-hook stdout --script "$work/talk.script" --out "$work/out" "$work/talk" >"$work/hook" ||
  fail "--text-hook stdout run"
[ "$(cat "$work/hook")" = "$(printf '一頁目の一行\n二行目\n\n二頁目')" ] || fail "text hook wrote: $(cat "$work/hook")"
"$program" --text-hook printer "$work/talk" 2>/dev/null
[ $? -eq 2 ] || fail "--text-hook printer is not refused"
"$program" --skip unread "$work/talk" 2>/dev/null
[ $? -eq 2 ] || fail "--skip unread is not refused"
for bad in "--scale-filter bilinear" "--scale-filter"; do
  # shellcheck disable=SC2086
  "$program" $bad "$work/talk" 2>"$work/err" >/dev/null
  [ $? -eq 2 ] || fail "$bad is not refused"
done
grep -qF 'monogatari: --scale-filter: not nearest, sharp or smooth: "bilinear"' <("$program" --scale-filter bilinear "$work/talk" 2>&1) ||
  fail "--scale-filter bilinear: the message"

# The volume options: a level for the run, moved on by the keys; anything
# but a whole number from 0 to 100 is refused with status 2.
printf '%s\n' "answer ok" "run" "key F5" "key F7" "key F7" "run" "state volume" "quit" >"$work/volume.script"
"$program" --headless --effects-volume 40 --music-volume 100 --script "$work/volume.script" --out "$work/out" \
  "$work/talk" >/dev/null || fail "--effects-volume run"
grep -A3 '"volume": {' "$work/out/volume.json" | tr -d ' \n' | grep -qF '"volume":{"master":90,"music":80,"effects":40' ||
  fail "volume after the keys: $(grep -A3 '"volume": {' "$work/out/volume.json")"
for bad in "--volume" "--volume 101" "--music-volume -1" "--effects-volume loud" "--volume 5.5"; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$program" $bad "$work/talk" 2>"$work/err" >/dev/null
  status=$?
  [ $status -eq 2 ] || fail "$bad: exit status $status, not 2"
done
# The last one names itself on standard error.
grep -qF -- '--volume: not a volume from 0 to 100: "5.5"' "$work/err" ||
  fail "--volume 5.5 is not named on standard error"

[ "$failures" -eq 0 ] && echo "command line: all checks passed"
exit $((failures > 0))

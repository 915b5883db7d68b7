#!/usr/bin/env bash
# Error screens on standard error: a game with two broken lines played
# headless writes each screen once, as "FILE:LINE: message: detail" in UTF-8
# with the line's control bytes escaped, and nothing else.
# Usage: error_report_test.sh MONOGATARI
set -uo pipefail
program=$1
# Under LeakSanitizer the suppressions it used would follow on standard error.
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/game"
# In Shift_JIS: "//", "＃ミス", "＃ミ" ESC "]0;x" BEL, "＃クリック待ち".
printf '//\r\n\x81\x94\x83\x7e\x83\x58\r\n\x81\x94\x83\x7e\e]0;x\a\r\n\x81\x94\x83\x4e\x83\x8a\x83\x62\x83\x4e\x91\xd2\x82\xbf' \
  >"$work/game/start.txt"
# The two screens are clicked away; the game then waits for a click.
printf 'answer ok\nanswer ok\nanswer no\nrun\nclick 320 240\nrun\nclick 320 240\nrun\nquit\n' >"$work/script"
"$program" --headless --script "$work/script" --out "$work/out" "$work/game" >/dev/null 2>"$work/err"
status=$?
expected='start.txt:2: シナリオ上のミスです。: ＃ミス
start.txt:3: シナリオ上のミスです。: ＃ミ\x1B]0;x\x07'
failures=0
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status" >&2; failures=1; }
[ "$(cat "$work/err")" = "$expected" ] || { echo "FAIL: standard error says: $(cat -v "$work/err")" >&2; failures=1; }
exit "$failures"

#!/usr/bin/env bash
# "monogatari pack" and the checker's findings: --strict refuses a game with
# a finding (its line, then the refusal; exit 1, nothing written) and packs a
# clean one; without --strict the summary line counts the findings packed.
set -uo pipefail
program=$1
# Under LeakSanitizer the suppressions it used would follow on standard error.
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# In Shift_JIS: "＃絵", "bg.bmp", then "＃ミス" in the broken game, and "＃終了".
make_game() {
  mkdir "$work/$1"
  printf 'bitmap' >"$work/$1/bg.bmp"
  printf '\x81\x94\x8a\x47\r\nbg.bmp\r\n%b\x81\x94\x8f\x49\x97\xb9\r\n' "$2" >"$work/$1/start.txt"
}
make_game broken '\x81\x94\x83\x7e\x83\x58\r\n'
make_game clean ''

# expect LABEL STATUS STANDARD_ERROR ARGUMENTS...
expect() {
  local label=$1 status=$2 expected=$3
  shift 3
  "$program" pack "$@" >/dev/null 2>"$work/err"
  local got=$?
  [ "$got" -eq "$status" ] || fail "$label: exit status $got, not $status"
  [ "$(cat "$work/err")" = "$expected" ] || fail "$label: standard error says: $(cat "$work/err")"
}

expect "strict, a finding" 1 "start.txt:3: シナリオ上のミスです。: ＃ミス (no command, and no text or declaration block is open)
monogatari: pack: 1 finding in the scenarios; nothing packed (--strict)" --strict "$work/broken" "$work/refused"
[ -e "$work/refused" ] && fail "strict, a finding: $(ls -R "$work/refused") written"

expect "strict, clean" 0 "monogatari: packed 2 files into $work/clean_packed; 0 findings in the scenarios" \
  --strict "$work/clean" "$work/clean_packed"
[ -f "$work/clean_packed/start.st1" ] || fail "strict, clean: no start.st1"

expect "a finding" 0 \
  "monogatari: packed 2 files into $work/packed; 1 finding in the scenarios (see monogatari check)" \
  "$work/broken" "$work/packed"
[ -f "$work/packed/start.st1" ] && [ -f "$work/packed/bg.sb1" ] || fail "a finding: $(ls "$work/packed")"
exit "$failures"

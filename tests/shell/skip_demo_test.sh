#!/usr/bin/env bash
# Skip mode on the bundled demo, headless: four pages read, the right-click
# menu back to the title, the title's start again and Tab: skipping passes
# the pages read (and the one the menu was opened on) and stops at the first
# page not read, the same page a fresh run reaches with one click more; with
# --skip all it runs on over that page to the chapter's choice.
# Usage: skip_demo_test.sh MONOGATARI DEMO_DIR
set -uo pipefail
program=$1
demo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cp -r "$demo" "$work/demo"
rm -f "$work/demo/save1.dat"
start='answer ok
run
wait 1500
click 320 282
run
wait 1500'
pages() { for _ in $(seq "$1"); do printf 'click 320 240\nrun\nwait 1500\n'; done; }
{ echo "$start"; pages 5; echo "state unread"; } >"$work/unread.script"
{
  echo "$start"
  pages 4
  # The menu's "タイトルへ戻る", then the title's start.
  printf 'rclick 320 240\nrun\nwait 100\nclick 300 223\nrun\nwait 1500\n'
  echo "$start" | tail -n 4
  printf 'key Tab\nwait 3000\nstate skipped\n'
} >"$work/skip.script"
run() {
  "$program" --headless "${@:3}" --script "$work/$1.script" --out "$work/$2" "$work/demo" >"$work/$2.log" 2>&1 ||
    fail "$2: $(cat "$work/$2.log")"
}
run unread fresh
run skip read
run skip all --skip all

# A field of a dump as it stands in the file, e.g. "skipping": false, and the
# backlog's newest page.
field() { tr -d '\n' <"$work/$1.json" | grep -o "\"$2\": *[^,} ]*" | head -n1; }
newest() { tr -d ' \n' <"$work/$1.json" | grep -o '"backlogNewestPage":\[[^]]*\]'; }
[ "$(field fresh/unread currentLine)" = "$(field read/skipped currentLine)" ] &&
  [ "$(newest fresh/unread)" = "$(newest read/skipped)" ] ||
  fail "skipping stopped at $(field read/skipped currentLine) $(newest read/skipped), not at the first unread page $(field fresh/unread currentLine) $(newest fresh/unread)"
for dump in read/skipped all/skipped; do
  [ "$(field "$dump" skipping)" = '"skipping": false' ] || fail "$dump: still $(field "$dump" skipping)"
done
[ "$(field read/skipped readPages)" = '"readPages": 5' ] || fail "read: $(field read/skipped readPages)"
[ "$(field all/skipped choiceWait)" = '"choiceWait": true' ] ||
  fail "--skip all did not run on to the choice: $(field all/skipped currentLine) $(newest all/skipped)"
[ "$(field all/skipped scope)" = '"scope": "all"' ] || fail "all: $(field all/skipped scope)"

[ "$failures" -eq 0 ] || exit 1
echo "demo: skipping stopped at the first unread page, and with --skip all at the choice"

#!/usr/bin/env bash
# The bundled demo played headless from its title to its end, on a copy (the
# play-through saves into the game folder): no error screen on the way, the
# game ended by the title's "end", the timed road choice ran out, and the
# title's load went on exactly where the right-click menu had saved.
# Usage: demo_play_test.sh MONOGATARI DEMO_DIR SCRIPT
set -uo pipefail
program=$1
demo=$2
script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cp -r "$demo" "$work/demo"
# A save left by playing the demo in place would change the route.
rm -f "$work/demo/save1.dat"
"$program" --headless --script "$script" --out "$work/out" "$work/demo" >"$work/log" 2>&1 ||
  fail "headless run: $(cat "$work/log")"

# A field of a state dump as it stands in the file, e.g. "shutDown": true.
has() { grep -qF -- "$2" "$work/out/$1.json" 2>/dev/null; }
has final '"errors": []' || fail "error screens were shown: $(grep -A8 '"errors"' "$work/out/final.json")"
has final '"shutDown": true' || fail "the game did not end"
has final '"errorStop": false' || fail "the game ended on an error screen"
has timed_out '"待った": 1' || fail "the road choice did not run out of time"
[ -s "$work/demo/save1.dat" ] || fail "nothing was saved"
line() { grep -m1 '"currentLine"' "$work/out/$1.json"; }
files() { tr -d ' \n' <"$work/out/$1.json" | grep -o '"fileNames":\[[^]]*\]'; }
if [ -z "$(line saved_by_menu)" ] || [ "$(line saved_by_menu)" != "$(line loaded)" ] ||
  [ "$(files saved_by_menu)" != "$(files loaded)" ]; then
  fail "the load went on at $(files loaded) $(line loaded), not at $(files saved_by_menu) $(line saved_by_menu)"
fi
files loaded | grep -qF 'motion.txt' || fail "the load did not reach the third chapter: $(files loaded)"

[ "$failures" -eq 0 ] || exit 1
echo "demo: played from the title to its end without an error screen"

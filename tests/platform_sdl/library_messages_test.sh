#!/usr/bin/env bash
# The executable with no display, no XDG_RUNTIME_DIR and an ALSA device that
# does not exist: what the libraries would say about it (libwayland, SDL's
# zenity box, ALSA, FluidSynth) stays off standard error, which keeps the
# game's own lines; with MONOGATARI_DEBUG=1 it comes back as debug lines.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# Without a display SDL falls back to its offscreen video driver, which loads
# a library that SDL unloads again at the end; what that library's globals
# still pointed at is then reported as leaked. Other findings still count.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A plain game: its two start-up boxes, a sound (which opens the audio
# device), MIDI music on a SoundFont that is no SoundFont, the end.
mkdir "$work/game"
printf '%s\r\n' "＃注意オフ" | iconv -f UTF-8 -t CP932 >"$work/game/yume.ini"
printf '%s\r\n' "＃音" "beep.wav" "＃ＭＩＤＩ" "tune.mid" "＃終了" | iconv -f UTF-8 -t CP932 >"$work/game/start.txt"
python3 - "$work/game" <<'PYTHON'
import sys, wave
with wave.open(sys.argv[1] + "/beep.wav", "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(22050)
    out.writeframes(b"\0\0" * 2205)
# A Standard MIDI File of one track holding only its end.
with open(sys.argv[1] + "/tune.mid", "wb") as out:
    out.write(b"MThd\0\0\0\6\0\0\0\1\1\xe0" + b"MTrk\0\0\0\4\0\xff\x2f\0")
PYTHON
printf 'not a SoundFont' >"$work/broken.sf2"

run() {
  local label=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u MONOGATARI_DEBUG \
    SDL_AUDIODRIVER=alsa AUDIODEV=monogatari-no-such-device "$@" timeout 60 "$program" --soundfont "$work/broken.sf2" \
    "$work/game" \
    >/dev/null 2>"$work/$label"
  local status=$?
  [ $status -eq 0 ] || fail "$label: exit status $status, not 0"
}
count() { grep -c -- "$1" "$2"; }

run quiet
for noise in "XDG_RUNTIME_DIR" "ALSA lib" "zenity" "fluidsynth" "debug:"; do
  grep -qF -- "$noise" "$work/quiet" && fail "standard error has \"$noise\": $(grep -F -- "$noise" "$work/quiet")"
done
# The boxes still reach the terminal, and the sound device's failure is ours to tell.
[ "$(count '^(message box unavailable: no display)$' "$work/quiet")" -eq 2 ] ||
  fail "the two boxes on the terminal: $(cat "$work/quiet")"
[ "$(count '^monogatari: the sound device cannot be opened (ALSA: ' "$work/quiet")" -eq 1 ] ||
  fail "the sound device's line: $(cat "$work/quiet")"

run debug MONOGATARI_DEBUG=1
[ "$(count '^monogatari: debug: ALSA: pcm\.c:[0-9]*:(snd_pcm_open_noupdate) Unknown PCM monogatari-no-such-device$' \
  "$work/debug")" -eq 1 ] || fail "ALSA's line in the debug log: $(grep -F ALSA "$work/debug")"
grep -q '^monogatari: debug: SDL: no Wayland socket; video drivers to try: x11,' "$work/debug" ||
  fail "the video drivers in the debug log: $(grep -F 'debug: SDL' "$work/debug")"
grep 'video drivers to try' "$work/debug" | sed 's/.*to try: //' | grep -qi wayland && fail "Wayland is still tried"
[ "$(count "^monogatari: debug: SDL: the desktop's message box is not shown: no display$" "$work/debug")" -eq 2 ] ||
  fail "the boxes in the debug log: $(grep -F 'message box' "$work/debug")"
[ "$(grep -cxF "monogatari: debug: FluidSynth: Failed to load SoundFont \"$work/broken.sf2\"" "$work/debug")" -eq 1 ] ||
  fail "FluidSynth's line in the debug log: $(grep -F FluidSynth "$work/debug")"

[ "$failures" -eq 0 ] && echo "library messages: all checks passed"
exit $((failures > 0))

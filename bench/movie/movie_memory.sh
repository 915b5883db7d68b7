#!/usr/bin/env bash
# Peak memory of a headless game playing a 640x480 MPEG-1 movie with sound,
# short against long: memory must not grow with the movie's length.
#   bench/movie/movie_memory.sh [SECONDS] [PROGRAM]
# SECONDS (default 120) is the long movie's length, the short one lasts 5 s;
# PROGRAM defaults to build/monogatari. Prints both peaks and their ratio.
# Needs ffmpeg and GNU time's format option (/usr/bin/time).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-120}
program=$(realpath "${2:-build/monogatari}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Peak resident kilobytes of one headless run over a movie of $1 seconds.
peak_kilobytes() {
  local length=$1 game="$work/game$1"
  mkdir -p "$game"
  ffmpeg -v error -y -f lavfi -i "testsrc=s=640x480:r=30:d=$length" -f lavfi -i "sine=d=$length" \
    -c:v mpeg1video -b:v 1500k -c:a mp2 -f mpeg "$game/movie.mpg"
  printf '\xef\xbc\x83\xe3\x83\xa0\xe3\x83\xbc\xe3\x83\x93\xe3\x83\xbc\r\nmovie.mpg\r\n' | iconv -f utf-8 -t cp932 \
    > "$game/start.txt"
  printf 'answer ok\nanswer ok\nanswer no\nrun\nwait %d\n' $((length * 1000 + 500)) > "$work/script$1"
  /usr/bin/time -f %M -o "$work/peak$1" "$program" --headless --script "$work/script$1" --out "$work/out$1" "$game" \
    >/dev/null
  # Every picture was shown, or the figure means nothing.
  local frames
  frames=$(grep -o '"presentedFrames": *[0-9]*' "$work/out$1/final.json" | grep -o '[0-9]*$')
  if [ "$frames" -lt $((length * 30)) ]; then
    echo "the $length s movie showed only $frames pictures" >&2
    exit 1
  fi
  tail -1 "$work/peak$1"
}

short=$(peak_kilobytes 5)
long=$(peak_kilobytes "$seconds")
echo "peak memory: 5 s movie ${short} KB, ${seconds} s movie ${long} KB"
awk -v short="$short" -v long="$long" 'BEGIN { printf "long / short: %.3f\n", long / short }'

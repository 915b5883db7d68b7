#!/usr/bin/env bash
# Start-up of the runtime against a bare SDL program, in one run:
#   bench/startup/start_up.sh [RUNS] [BUILD]
# RUNS (default 7) interleaved runs of each case; BUILD defaults to build.
# Prints the median of each and their ratio for two cases:
#   version        `monogatari --version` against the bare program starting
#                  SDL's video off-screen and exiting (target 2x);
#   first picture  from the start of the process to its first window shown
#                  on a virtual X display, the bundled demo game against a
#                  bare SDL window (target 1.2x).
# The machine's load is printed with them. Needs Xvfb and xdotool
# (scripts/bootstrap installs them).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-7}
build=${2:-build}
program=$(realpath "$build/monogatari")
bare=$(realpath "$build/bench/startup/bare_sdl_window")

work=$(mktemp -d)
xvfb_pid=""
shown_pid=""
cleanup() {
  [ -n "$shown_pid" ] && kill -9 "$shown_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"

now_ns() { date +%s%N; }

# Milliseconds one command takes to run to its end.
run_ms() {
  local start end
  start=$(now_ns)
  "$@" >/dev/null 2>&1
  end=$(now_ns)
  echo $(((end - start) / 1000))
}

# Milliseconds from starting a command to its first visible window; the
# process is killed then. The display is this script's own, so any window
# shown on it is the process's (its first may be a message box, which names
# no process). A process that ends or shows nothing within 20 s (a busy X
# server may refuse a connection) is started again, up to three times.
first_window_ms() {
  local start end attempt
  for attempt in 1 2 3; do
    start=$(now_ns)
    "$@" >/dev/null 2>&1 &
    shown_pid=$!
    end=""
    while kill -0 "$shown_pid" 2>/dev/null && [ $(($(now_ns) - start)) -lt 20000000000 ]; do
      if xdotool search --onlyvisible --name . >/dev/null 2>&1; then
        end=$(now_ns)
        break
      fi
      sleep 0.002
    done
    kill -9 "$shown_pid" 2>/dev/null || true
    wait "$shown_pid" 2>/dev/null || true
    shown_pid=""
    if [ -n "$end" ]; then
      echo $(((end - start) / 1000))
      return
    fi
    echo "no window from $* (attempt $attempt)" >&2
  done
  exit 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Microseconds, one line per run, for each case; the cases take turns.
for _ in $(seq "$runs"); do
  run_ms "$program" --version >>"$work/version.runtime"
  run_ms "$bare" >>"$work/version.bare"
  first_window_ms "$program" examples/demo >>"$work/picture.runtime"
  first_window_ms "$bare" window >>"$work/picture.bare"
done

report() {
  local name=$1 case=$2 target=$3 runtime bare_time
  runtime=$(median <"$work/$case.runtime")
  bare_time=$(median <"$work/$case.bare")
  awk -v n="$name" -v r="$runtime" -v b="$bare_time" -v t="$target" \
    'BEGIN { printf "%-14s %8.1f ms  bare SDL %8.1f ms  %5.2fx (target %sx)\n", n, r / 1000, b / 1000, r / b, t }'
}
echo "medians of $runs interleaved runs; load average $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores"
report version version 2
report "first picture" picture 1.2

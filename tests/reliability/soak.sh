#!/bin/sh
# `make soak`: the monkey for EVENTS events (split over JOBS runs side by side, each with its own seed)
# and the kill test for KILLS kills; prints the figures and fails on any crash, sanitizer report, invalid
# file or lost level. With MINUTES set, monkeys still running then are stopped and their figures so far
# are counted (the run is then reported as stopped, not as complete).
# Usage: soak.sh BUILD_DIR [EVENTS] [KILLS] [JOBS] [MINUTES]
set -u
build=$1
events=${2:-100000}
kills=${3:-300}
jobs=${4:-4}
minutes=${5:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$build/soak
rm -rf "$out"
mkdir -p "$out"
per=$(( (events + jobs - 1) / jobs ))
start=$(date +%s)
pids=""
i=1
while [ "$i" -le "$jobs" ]; do
  d=$out/monkey_$i
  mkdir -p "$d"
  echo "monkey $per $((1000 + i))" > "$d/script.txt"
  DT_ASSETS="$root/assets" "$build/doubletake_test" --headless --size 480x270 --fixed-dt 0.1 --seed "$((1000 + i))" \
      --prefs "$d/prefs.json" --script "$d/script.txt" >"$d/stdout.txt" 2>"$d/stderr.txt" &
  echo $! > "$d/pid"
  pids="$pids $!"
  i=$((i + 1))
done
if [ -n "$minutes" ]; then
  ( sleep $((minutes * 60)); for p in $pids; do kill "$p" 2>/dev/null && echo stopped > "$out/stopped"; done ) &
  watchdog=$!
fi
"$build/progress_kill_test" "$kills" 7 >"$out/kill.txt" 2>&1
killStatus=$?
done_events=0; crashes=0; reports=0; i=1
for p in $pids; do
  d=$out/monkey_$i
  wait "$p"; status=$?
  # Stopped by the watchdog, the game quits cleanly and its script runner says it ended early.
  if [ -f "$out/stopped" ] && grep -q 'the game quit before the script ended' "$d/stdout.txt"; then status=stopped; fi
  n=$(sed -n 's/.*Monkey: \([0-9]*\) events.*/\1/p' "$d/stdout.txt")
  [ -z "$n" ] && n=$(sed -n 's/.*Monkey so far: \([0-9]*\) events.*/\1/p' "$d/stdout.txt" | tail -1)
  done_events=$((done_events + ${n:-0}))
  case "$status" in 0|stopped) ;; *) crashes=$((crashes + 1)) ;; esac
  r=$(grep -c -E 'ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer' "$d/stderr.txt")
  reports=$((reports + r))
  echo "monkey $i: ${n:-0} events, status $status; $(grep -o 'Monkey[^:]*: .*' "$d/stdout.txt" | tail -1)"
  i=$((i + 1))
done
[ -n "$minutes" ] && kill "$watchdog" 2>/dev/null
cat "$out/kill.txt"
lost=$(sed -n 's/.* \([0-9]*\) lost levels.*/\1/p' "$out/kill.txt")
invalid=$(sed -n 's/.* \([0-9]*\) invalid files.*/\1/p' "$out/kill.txt")
killed=$(sed -n 's/Kill test: \([0-9]*\) kills.*/\1/p' "$out/kill.txt")
note=""; [ -f "$out/stopped" ] && note=" (stopped after $minutes min)"
echo "Soak: $done_events events, ${killed:-0} kills, $crashes crashes, $reports sanitizer reports, ${invalid:-?} invalid files, ${lost:-?} lost levels in $(( $(date +%s) - start )) s$note"
[ "$crashes" = 0 ] && [ "$reports" = 0 ] && [ "$killStatus" = 0 ] && { [ -f "$out/stopped" ] || [ "$done_events" -ge "$events" ]; }

#!/bin/sh
# `make fuzz`: runs each libFuzzer target for SECONDS over a working copy of its corpus (seeded from
# tests/fuzz/corpus/TARGET; new inputs stay in the build folder) and lists every crash with its input.
# Usage: run.sh BUILD_DIR [SECONDS]
set -u
build=$1
seconds=${2:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
failed=0
for t in prefs content script picture; do
  work=$build/corpus/$t
  crashes=$build/crashes/$t
  mkdir -p "$work" "$crashes"
  cp -n "$root/tests/fuzz/corpus/$t/"* "$work/" 2>/dev/null
  "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$work" >"$build/fuzz_$t.log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz_$t.log")
  found=$(ls "$crashes" | wc -l)
  echo "fuzz_$t: ${runs:-?} runs in ${seconds} s, corpus $(ls "$work" | wc -l) inputs, $found crashes (status $status)"
  for f in "$crashes"/*; do [ -e "$f" ] && echo "  crash input: $f" && grep -m3 -E 'ERROR|runtime error|SUMMARY' "$build/fuzz_$t.log" | sed 's/^/    /'; done
  [ "$status" = 0 ] && [ "$found" = 0 ] || failed=1
done
exit $failed

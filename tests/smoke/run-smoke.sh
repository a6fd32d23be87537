#!/usr/bin/env bash
# Plays tests/smoke/smoke.txt with a game binary from a fresh folder outside the repository, with a fresh
# preference file and no DT_ASSETS, so the binary must find its assets itself (beside or above it, or
# installed). Fails on a non-zero exit, on any "[error]" line (a missing font shows as one), when the win
# is not stored or a screenshot is missing.
#   run-smoke.sh GAME [--lone]   --lone also checks that a copy of GAME far from any assets folder says
#                                where it looked and exits 1.
# SMOKE_SHOTS=DIR keeps the screenshots there.
set -euo pipefail
game=$(readlink -f "$1")
lone=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/doubletake-smoke.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/xdg"
unset DT_ASSETS

fail() { echo "smoke: $*" >&2; [ -f out.log ] && sed 's/^/  | /' out.log >&2; exit 1; }

cp "$here/smoke.txt" script.txt
rc=0
"$game" --headless --prefs "$work/prefs.json" --script script.txt >out.log 2>&1 || rc=$?
[ "$rc" -eq 0 ] || fail "$game exited $rc"
if grep -q '^\[error\]' out.log; then fail "error lines in the log"; fi
grep -q '"LEVELS": *"[^"]*stut1' prefs.json || fail "the win of tut1 is not in prefs.json: $(cat prefs.json)"
for shot in intro level won back; do [ -s "$shot.png" ] || fail "no $shot.png"; done
if [ -n "${SMOKE_SHOTS:-}" ]; then mkdir -p "$SMOKE_SHOTS" && cp ./*.png "$SMOKE_SHOTS/"; fi

if [ "$lone" = "--lone" ]; then
  mkdir lone && cp "$game" lone/doubletake
  rc=0
  lone/doubletake --headless --script script.txt >out.log 2>&1 || rc=$?
  [ "$rc" -eq 1 ] || fail "a binary without assets exited $rc, not 1"
  [ "$(grep -c '^\[error\] No assets folder found (looked in: ' out.log)" -eq 1 ] ||
    fail "a binary without assets did not say once where it looked"
fi
echo "smoke: $game played intro, level, win and back from $work"

#!/bin/sh
# Idle CPU of the game left alone in a real window (Xvfb, the GL renderer on llvmpipe) on the menu, the
# level selection and a level, in % of one core; and start to first frame in that window beside an empty
# SDL process opening the same window. Usage: window_idle.sh GAME EMPTY_WINDOW
set -eu
game=$1 empty=$2
command -v Xvfb >/dev/null || { echo "window_idle: Xvfb is not installed, skipped"; exit 0; }
work=$(mktemp -d)
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# idle NAME ARGS SCRIPT [FROM]: the script brings the screen up, then the game sits still; CPU is sampled
# over ten seconds from FROM seconds after the start (default 12, once it has settled).
idle() {
    name=$1 args=$2 from=${4:-12}
    printf '%s\nwait 60\nquit\n' "$3" >"$work/$name.txt"
    # A player past the first start (consent given, tutorials solved): the intro's tap opens the level selection.
    printf '{"ADS": 1, "LEVELS": "stut1%%stut2%%stut3"}' >"$work/prefs-$name.json"
    # shellcheck disable=SC2086
    "$game" $args --prefs "$work/prefs-$name.json" --script "$work/$name.txt" >/dev/null 2>&1 &
    pid=$!
    sleep "$from"
    a=$(cpu_ticks $pid)
    sleep 10
    b=$(cpu_ticks $pid)
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    echo "$name $a $b" | awk -v hz="$hz" '{printf "WindowIdle/%-16s %6.1f %% of a core\n", $1, ($3 - $2) * 100 / hz / 10}'
}

idle Menu "" "wait 1"
idle LevelSelection "" "wait 1
tap 0.5 0.6"
# A level's hint button recharges for its first 15 seconds (its ring grows every frame), then all is still.
idle LevelHintCharging "--level p1l1" "wait 1" 5
idle Level "--level p1l1" "wait 1" 22

# Start to first frame in the window: medians of seven alternating runs.
printf 'quit\n' >"$work/quit.txt"
ms() { s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); echo $(((e - s) / 1000000)); }
g="" a=""
for _ in 1 2 3 4 5 6 7; do
    a="$a $(ms "$empty")"
    g="$g $(ms "$game" --prefs "$work/prefs-start.json" --script "$work/quit.txt")"
done
med() { echo "$@" | tr ' ' '\n' | sort -n | awk 'NF{v[n++]=$1} END{print v[int(n/2)]}'; }
ga=$(med $a) gg=$(med $g)
echo "$gg $ga" | awk '{printf "WindowFirstFrame        %6d ms, empty window %d ms, x%.2f\n", $1, $2, $1 / $2}'

#!/bin/sh
# The desktop program's cost while a player looks at a board and does nothing: the share of one
# core it uses, measured from /proc over a few seconds, in a real window on a private Xvfb server.
#   bench/idle_cpu.sh [VELOOP] [SECONDS]    (default: build/default/src/app/veloop, 10 s)
# Extra environment passes through, e.g. SDL_RENDER_DRIVER=software or opengles2.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
veloop=${1:-$root/build/default/src/app/veloop}
seconds=${2:-10}
scratch=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT INT TERM

display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
# A 14 x 14 board with 16 flows: the largest the game shows.
DISPLAY=$display SDL_AUDIODRIVER=dummy "$veloop" --no-audio --data "$scratch/data" --size 540x960 \
    --board "$root/assets/levels/pack_p5.txt" 99 >"$scratch/out.txt" 2>&1 &
app=$!
sleep 3 # start-up and the board's entrance are not idle
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
kill -0 "$app" 2>/dev/null || { echo "veloop ended early:"; cat "$scratch/out.txt"; exit 1; }
echo "idle CPU: $(awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%.1f", 100 * t / hz / s }') % of one core over ${seconds} s" \
    "(renderer: ${SDL_RENDER_DRIVER:-SDL's choice})"

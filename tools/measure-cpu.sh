#!/bin/sh
# Runs the game under a virtual X server and prints the processor time it
# uses: on the idle main menu and during play (a piece falling, no keys),
# each over the same span of real time. Figures are the process's own user
# and system time (all its threads) as a percentage of one core.
#
# usage: tools/measure-cpu.sh [BUILD_DIR] [SECONDS] [SCREEN]
#   BUILD_DIR  where bin/piledrop and its data files are (default: build)
#   SECONDS    length of each measurement (default: 30)
#   SCREEN     the virtual screen, WIDTHxHEIGHT (default: 1280x1024)
set -eu

build=${1:-build}
span=${2:-30}
screen=${3:-1280x1024}
game=$(cd "$build/bin" && pwd)/piledrop

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "measure-cpu: $tool is not installed" >&2; exit 2; }
done
[ -x "$game" ] || { echo "measure-cpu: no game at $game" >&2; exit 2; }

run=$(mktemp -d "${TMPDIR:-/tmp}/piledrop-cpu.XXXXXX")
xpid=
gpid=
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$run"
}
trap cleanup EXIT INT TERM

. "$(dirname "$0")/start-xvfb.sh"
start_xvfb "${screen}x24" "$run" || { echo "measure-cpu: the X server did not start" >&2; exit 1; }

cd "$run"
"$game" >"$run/out.txt" 2>"$run/err.txt" &
gpid=$!
xdotool search --sync --name "PILEDROP v1.0" >/dev/null
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$gpid/stat"; }
measure() {
    a=$(cpu_ticks); t0=$(date +%s.%N)
    sleep "$span"
    b=$(cpu_ticks); t1=$(date +%s.%N)
    awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$hz" -v what="$1" \
        'BEGIN { printf "%-10s %5.2f%% of one core over %.1f s\n", what, 100 * (b - a) / hz / (t1 - t0), t1 - t0 }'
}

sleep 6          # the start-up log and the title's fade-in
xdotool key Return
sleep 3          # the menu fades in
measure "menu"
xdotool key Return   # START NEW GAME
sleep 3
measure "play"
kill -TERM "$gpid"
status=0
wait "$gpid" || status=$?
gpid=
echo "exit status after SIGTERM: $status"

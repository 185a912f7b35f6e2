#!/bin/sh
# The game's window under Xvfb: a game played to the top ten, two letters of
# a name typed, then SIGTERM (as closing the window or Ctrl+C): the game
# leaves through its normal exit, status 0, with the score and the letters
# typed so far saved.
#
# usage: quit_entry_test.sh PILEDROP   (the data files lie beside it)
# Exit status 77: skipped (no Xvfb or xdotool).
set -u

game=$1

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

run=$(mktemp -d "${TMPDIR:-/tmp}/piledrop-window.XXXXXX")
xpid=
gpid=
cleanup() {
    [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$run"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# Scores of 0 from fifth place down: a game that clears no row reaches the list.
mkdir "$run/game"
i=1
while [ $i -le 10 ]; do
    line="Low Scorer $i"
    while [ ${#line} -lt 28 ]; do line="$line."; done
    printf '%s\r\r' "$line"
    i=$((i + 1))
done >"$run/game/PILEDROP.HI1"
printf '$...........................\r\r' >>"$run/game/PILEDROP.HI1"
printf '\050\0\0\0\036\0\0\0\024\0\0\0\012\0\0\0' >"$run/game/PILEDROP.HI2"
head -c 24 /dev/zero >>"$run/game/PILEDROP.HI2"
printf '\007\0\0\0' >>"$run/game/PILEDROP.HI2"

. "$(dirname "$0")/../../tools/start-xvfb.sh"
start_xvfb 1024x768x24 "$run" || fail "the X server did not start"

(cd "$run/game" && exec "$game" >"$run/out.txt" 2>"$run/err.txt") &
gpid=$!
i=0
until xdotool search --name "^PILEDROP v1.0$" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -lt 300 ] || fail "no window titled PILEDROP v1.0"
    kill -0 "$gpid" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.1
done
xdotool search --name "^PILEDROP v1.0$" windowactivate --sync >/dev/null 2>&1 ||
    xdotool search --name "^PILEDROP v1.0$" windowfocus >/dev/null 2>&1

# Start-up log and title, the menu, START NEW GAME; then hard drops in the
# middle of the well, more than it takes to pile up to the top. The first
# key after the game's end closes the banner; the drops after it type
# blanks into the name, which Backspace takes back.
sleep 6
xdotool key Return
sleep 2
xdotool key Return
sleep 3
i=0
while [ $i -lt 30 ]; do
    xdotool key space
    sleep 0.7
    i=$((i + 1))
done
sleep 2
i=0
while [ $i -lt 28 ]; do
    xdotool key BackSpace
    sleep 0.05
    i=$((i + 1))
done
xdotool type --delay 150 "Ab"
sleep 1

kill -TERM "$gpid"
wait "$gpid"
status=$?
gpid=
[ "$status" -eq 0 ] || fail "SIGTERM in the name entry ended the game with status $status, not 0"
grep -q "Low Scorer 4\.*..Ab\.\.\." "$run/game/PILEDROP.HI1" || fail "the name typed so far was not saved: $(tr '\r' '|' <"$run/game/PILEDROP.HI1")"
grep -q "Low Scorer 9" "$run/game/PILEDROP.HI1" || fail "the list lost an entry"
echo "SIGTERM in the name entry: status 0, the score saved with the name typed so far"
echo "PASS"

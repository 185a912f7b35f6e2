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

. "$(dirname "$0")/session.sh"
need_tools Xvfb xdotool
new_session quit-entry

# Scores of 0 from fifth place down: a game that clears no row reaches the list.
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

start_xvfb 1024x768x24 "$run" || fail "the X server did not start"
start_game
wait_for_window
xdotool search --name "^PILEDROP v1.0$" windowactivate --sync >/dev/null 2>&1 ||
    xdotool search --name "^PILEDROP v1.0$" windowfocus >/dev/null 2>&1

# Presses KEY COUNT times, PAUSE seconds apart.
press() {
    n=0
    while [ $n -lt "$2" ]; do
        xdotool key "$1"
        sleep "$3"
        n=$((n + 1))
    done
}

# Start-up log and title, the menu, START NEW GAME; then hard drops in the
# middle of the well, more than it takes to pile up to the top. The first
# key after the game's end closes the banner; the drops after it type
# blanks into the name, which Backspace takes back.
sleep 6
xdotool key Return
sleep 2
xdotool key Return
sleep 3
press space 30 0.7
sleep 2
press BackSpace 28 0.05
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

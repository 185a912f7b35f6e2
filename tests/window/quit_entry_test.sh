#!/bin/sh
# The game's window under Xvfb: a game played to the top ten, two letters of
# a name typed, then SIGTERM (as closing the window or Ctrl+C): the game
# leaves through its normal exit, status 0, with the score and the letters
# typed so far saved.
#
# usage: quit_entry_test.sh PILEDROP PILEDROP_SIM   (the data files lie beside them)
# Exit status 77: skipped (no Xvfb, xdotool, xwd or ImageMagick).
set -u

game=$1
sim=$2
bin=$(dirname "$sim")

. "$(dirname "$0")/session.sh"
need_tools Xvfb xdotool xwd convert compare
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

# The screens on the way, as the simulator draws them: the title, the menu,
# a new game's status panel (the well and the next piece vary), the name
# entry before and after "Ab" (its name field).
to_menu='wait 400
key Enter
wait 100'
to_entry="$to_menu
key Enter
wait 200
$(i=0; while [ $i -lt 10 ]; do printf 'key Space\nwait 40\n'; i=$((i + 1)); done)
idle
key Enter
idle"
simulate title 'wait 400'
simulate menu "$to_menu"
simulate play "$to_menu
key Enter
wait 200"
simulate entry "$to_entry"
simulate entry_ab "$to_entry
type Ab
wait 5"
panel=100x130+0+0
name_field=200x16+56+108

start_screen 1024x768x24
start_game
wait_for_window
focus_game
wait_for_screen "the title" "$run/title.png"
leave_screen Return "$run/title.png"
wait_for_screen "the menu" "$run/menu.png"
leave_screen Return "$run/menu.png"   # START NEW GAME
wait_for_screen "a new game" "$run/play.png" "$panel"

# Hard drops in the middle of the well pile the blocks up to the top; one
# pressed while a piece lands is not taken, so they go on until the game is
# over and the name entry shows (the first key after the game's end closes
# its banner). Drops taken by the entry type blanks, which Backspace takes
# back.
give_time 60
until shows "$run/entry.png"; do
    in_time || fail "the game did not reach the name entry (difference $seen)"
    xdotool key space
    sleep 0.3
done
n=0
while [ $n -lt 8 ]; do xdotool key BackSpace; sleep 0.05; n=$((n + 1)); done
wait_for_screen "the empty name" "$run/entry.png" "$name_field"
xdotool type --delay 100 "Ab"
wait_for_screen "the name typed so far" "$run/entry_ab.png" "$name_field"

kill -TERM "$gpid"
end_status
[ "$status" -eq 0 ] || fail "SIGTERM in the name entry ended the game with status $status, not 0"
grep -q "Low Scorer 4\.*..Ab\.\.\." "$run/game/PILEDROP.HI1" || fail "the name typed so far was not saved: $(tr '\r' '|' <"$run/game/PILEDROP.HI1")"
grep -q "Low Scorer 9" "$run/game/PILEDROP.HI1" || fail "the list lost an entry"
echo "SIGTERM in the name entry: status 0, the score saved with the name typed so far"
echo "PASS"

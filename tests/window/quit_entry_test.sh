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

low_scores
simulate entry "$to_entry"
simulate entry_ab "$to_entry
type Ab
wait 5"

start_screen 1024x768x24
start_game
wait_for_window
focus_game
start_new_game
play_to_the_name_entry
# Backspace takes back the blanks that drops typed into the name.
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

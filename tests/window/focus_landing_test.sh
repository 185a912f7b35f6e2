#!/bin/sh
# The game on a desktop: another window taking the focus while a dropped
# piece falls or lands (0.1, 0.4 and 0.7 s after Space) still takes the game
# to the menu, though the landing throws away the keys pressed during it.
#
# usage: focus_landing_test.sh PILEDROP PILEDROP_SIM   (the data files lie beside them)
# Exit status 77: skipped (no Xvfb, openbox, xdotool, xwd, xlogo or ImageMagick).
set -u

game=$1
sim=$2
bin=$(dirname "$sim")

. "$(dirname "$0")/session.sh"
need_tools Xvfb openbox xprop xdotool xwd xlogo convert compare
new_session focus-landing

simulate menu_in_game "$to_menu_in_game"
simulate question "$to_menu_in_game
key Enter
wait 50"

start_desktop 1280x1200x24
open_other_window

start_game
wait_for_window
focus_game
start_new_game
for delay in 0.1 0.4 0.7; do
    xdotool key space
    sleep "$delay"
    focus_other_window
    wait_for_screen "the menu, after the focus went elsewhere $delay s after a hard drop" "$run/menu_in_game.png"
    focus_game
    leave_screen Return "$run/menu_in_game.png"   # START NEW GAME
    wait_for_screen "the question whether to leave the game in progress" "$run/question.png"
    leave_screen y "$run/question.png"
    wait_for_screen "a new game" "$run/play.png" "$panel"
done
stop_game
echo "PASS"

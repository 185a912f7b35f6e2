#!/bin/sh
# The game on a desktop: another window taking the focus during play takes
# the game to the menu, as Esc does.
#
# usage: focus_loss_test.sh PILEDROP PILEDROP_SIM   (the data files lie beside them)
# Exit status 77: skipped (no Xvfb, openbox, xdotool, xwd, xlogo or ImageMagick).
set -u

game=$1
sim=$2
bin=$(dirname "$sim")

. "$(dirname "$0")/session.sh"
need_tools Xvfb openbox xprop xdotool xwd xlogo convert compare
new_session focus-loss

simulate menu_in_game "$to_menu_in_game"

start_desktop 1280x1200x24
open_other_window
start_game
wait_for_window
focus_game
start_new_game
focus_other_window
wait_for_screen "the menu, after the focus went to another window in play" "$run/menu_in_game.png"
echo "focus lost in play: the menu with CONTINUE GAME (difference $seen)"
stop_game
echo "PASS"

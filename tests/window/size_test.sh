#!/bin/sh
# The game on a desktop: the window's size, changed by the player, is
# remembered in the options file and used at the next start.
#
# usage: size_test.sh PILEDROP PILEDROP_SIM   (the data files lie beside them)
# Exit status 77: skipped (no Xvfb, openbox, xdotool, xwd or ImageMagick).
set -u

game=$1
sim=$2
bin=$(dirname "$sim")

. "$(dirname "$0")/session.sh"
need_tools Xvfb openbox xprop xdotool xwd convert compare
new_session size
simulate title 'wait 400'

start_desktop 1280x1024x24
start_game
wait_for_window
xdotool windowsize --sync "$win" 960x720 2>/dev/null || xdotool windowsize --sync "$win" 960 720
# The game has taken the new size once it draws the title to fill it.
wait_for_screen "the title in the window made smaller" "$run/title.png"
stop_game
grep -q "^size = 960x720" "$XDG_CONFIG_HOME/piledrop/piledrop.ini" ||
    fail "the size was not remembered: $(cat "$XDG_CONFIG_HOME/piledrop/piledrop.ini")"
start_game
wait_for_window
geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "960x720" ] || fail "the next start opened at $geometry, not 960x720"
stop_game
echo "size remembered: 960x720 in piledrop.ini, and the next window opened so"
echo "PASS"

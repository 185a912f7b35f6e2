#!/bin/sh
# The game's window under Xvfb: the title shows, at the 4:3 shape and with
# the same picture the simulator draws; a key typed through the X server
# reaches the game (the menu replaces the title); SIGTERM ends the game
# through its normal exit, with status 0.
#
# usage: window_test.sh PILEDROP PILEDROP_SIM   (the data files lie beside them)
# Exit status 77: skipped (no Xvfb, xdotool, xwd or ImageMagick).
set -u

game=$1
sim=$2
bin=$(dirname "$sim")

. "$(dirname "$0")/session.sh"
need_tools Xvfb xdotool xwd convert compare
new_session window

# The simulator's title and menu, to compare with what the window shows.
simulate title 'wait 400'
simulate menu 'wait 400
key Enter
wait 100'

start_screen 1280x1024x24
start_game
wait_for_window
wait_for_screen "the title" "$run/title.png"

# The bright part of the whole screen: WIDTHxHEIGHT+X+Y of everything not black.
xwd -root -silent | convert xwd:- "$run/title_x.png"
box=$(convert "$run/title_x.png" -fuzz 3% -trim -format '%wx%h%O' info:)
echo "title picture on the screen: $box"
w=${box%%x*}
rest=${box#*x}
h=${rest%%+*}
awk -v w="$w" -v h="$h" 'BEGIN { r = w / h; exit !(r > 1.325 && r < 1.342 && w >= 1200) }' ||
    fail "the picture is $w x $h, not 4:3 at the size of the window"

# The same picture as the simulator's, brought to 320 x 200.
convert "$run/title_x.png" -crop "$box" +repage -filter Box -resize '320x200!' "$run/title_small.png"
difference=$(difference "$run/title_small.png" "$run/title.png")
echo "difference from the simulator's title: $difference"
awk -v d="$difference" 'BEGIN { exit !(d < 0.06) }' || fail "the window does not show the title picture"

# A key through the X server: the title fades out and the menu comes.
focus_game
leave_screen Return "$run/title.png"
wait_for_screen "the menu, after a key on the title" "$run/menu.png"
echo "the menu replaced the title"

stop_game
echo "SIGTERM: status 0"
echo "PASS"

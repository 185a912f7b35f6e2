#!/bin/sh
# The game on a desktop: the window opens at once with the text screen of
# the start-up log; hidden, the game's clock stands still (the log's pauses
# do not end) and goes on when it is shown again.
#
# usage: hidden_test.sh PILEDROP PILEDROP_SIM [SHOTS_DIR]
#   (the data files lie beside them; SHOTS_DIR receives the text screen's picture)
# Exit status 77: skipped (no Xvfb, openbox, xdotool, xwd or ImageMagick).
set -u

game=$1
keep=${3:-}

. "$(dirname "$0")/session.sh"
need_tools Xvfb openbox xprop xdotool xwd convert
new_session hidden

# Mean colour of a part of a picture as "R G B", each 0-255.
mean_rgb() { convert "$1" -crop "$2" +repage -scale 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:; }

start_desktop 1280x1024x24
start_game
wait_for_window
xdotool windowunmap --sync "$win"
# Time passing unseen: the log's pauses take less than this together.
sleep 3
grep -q "Init -" "$run/out.txt" || fail "no start-up log on the terminal"
grep -q "Init playloop" "$run/out.txt" && fail "the start-up log went on while the window was hidden"
echo "hidden for 3 s: the start-up log stood still at \"$(tail -n 1 "$run/out.txt")\""
xdotool windowmap --sync "$win"

# The banner's band: yellow letters on the PC's blue, once it is drawn again.
give_time 10
while :; do
    shot "$run/text.png"
    band=$(mean_rgb "$run/text.png" 1200x20+16+4)
    set -- $band
    [ "$3" -gt 90 ] && [ "$3" -gt "$1" ] && break
    in_time || fail "the banner is not on blue ($band)"
    sleep 0.1
done
echo "banner band colour: $band"
below=$(mean_rgb "$run/text.png" 600x200+600+700)
[ "$below" = "0 0 0" ] || fail "the text screen below the log is not black ($below)"
wait_for_output "Init playloop"
echo "shown again: the start-up log went on to its end"
[ -n "$keep" ] && cp "$run/text.png" "$keep/text-screen.png"
stop_game
echo "PASS"

#!/bin/sh
# The game on a desktop: the window opens at once with the text screen of
# the start-up log; hidden, the game's clock stands still (the log's pauses
# do not end) and goes on when it is shown again.
#
# usage: hidden_test.sh PILEDROP PILEDROP_SIM [SHOTS_DIR]
#   (the data files lie beside them; SHOTS_DIR receives the text screen's picture)
# Exit status 77: skipped (no Xvfb, openbox, the X tools or ImageMagick).
set -u

game=$1
keep=${3:-}

. "$(dirname "$0")/session.sh"
need_tools Xvfb openbox xprop xwininfo xdotool xwd convert
new_session hidden

# Mean colour of a part of a picture as "R G B", each 0-255.
mean_rgb() { convert "$1" -crop "$2" +repage -scale 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:; }

start_desktop 1280x1024x24
hide_in_start_up unmap
log_stands_still hidden
xdotool windowmap "$win"

# The banner's band, once the window is drawn again: yellow letters on the
# PC's blue. The text screen stays a second after the log's "Init playloop",
# however slow the machine: pictures of the window are taken until then (the
# last five kept), and the text screen is looked for in them, the last first.
give_time 60
taken=0 band=none
until grep -q "Init playloop" "$run/out.txt"; do
    in_time || fail "the start-up log did not go on once the window was shown again"
    kill -0 "$gpid" 2>/dev/null || fail "the game ended: $(cat "$run/out.txt")"
    if xwd -id "$win" -silent -out "$run/text-$((taken % 5)).xwd" 2>/dev/null; then taken=$((taken + 1)); else sleep 0.05; fi
done
echo "shown again: the start-up log went on to its end"
xwd -id "$win" -silent -out "$run/text-$((taken % 5)).xwd" 2>/dev/null && taken=$((taken + 1))
n=0
while :; do
    [ $n -lt 5 ] && [ $n -lt $taken ] || fail "the banner is not on blue ($band)"
    convert "xwd:$run/text-$(((taken - 1 - n) % 5)).xwd" "$run/text.png"
    band=$(mean_rgb "$run/text.png" 1200x20+16+4)
    set -- $band
    [ "$3" -gt 90 ] && [ "$3" -gt "$1" ] && break
    n=$((n + 1))
done
echo "banner band colour: $band"
below=$(mean_rgb "$run/text.png" 600x200+600+700)
[ "$below" = "0 0 0" ] || fail "the text screen below the log is not black ($below)"
[ -n "$keep" ] && cp "$run/text.png" "$keep/text-screen.png"
stop_game
echo "PASS"

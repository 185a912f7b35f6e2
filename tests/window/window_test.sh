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

# The simulator's title picture, to compare with what the window shows.
mkdir "$run/sim"
printf 'wait 400\nshot %s/title.png\n' "$run" >"$run/title.script"
"$sim" --script "$run/title.script" --dir "$run/sim" --data "$bin" >/dev/null 2>&1
[ -f "$run/title.png" ] || fail "the simulator drew no title picture"

start_xvfb 1280x1024x24 "$run" || fail "the X server did not start"
start_game
wait_for_window

shot() { xwd -root -silent | convert xwd:- "$1"; }
# The bright part of the screen: WIDTHxHEIGHT+X+Y of everything not black.
picture_box() { convert "$1" -fuzz 3% -trim -format '%wx%h%O' info:; }
brightness() { convert "$1" -colorspace Gray -format '%[fx:mean]' info:; }

# Wait for the title to have faded in: two shots alike, and not dark.
i=0
prev=
while :; do
    shot "$run/title_x.png"
    now=$(brightness "$run/title_x.png")
    if [ -n "$prev" ] && awk -v a="$prev" -v b="$now" 'BEGIN { exit !(b > 0.05 && (a - b < 0.002 && b - a < 0.002)) }'; then
        break
    fi
    prev=$now
    i=$((i + 1))
    [ $i -lt 60 ] || fail "the title never showed (brightness $now)"
    sleep 0.5
done

box=$(picture_box "$run/title_x.png")
echo "title picture on the screen: $box"
w=${box%%x*}
rest=${box#*x}
h=${rest%%+*}
awk -v w="$w" -v h="$h" 'BEGIN { r = w / h; exit !(r > 1.325 && r < 1.342 && w >= 1200) }' ||
    fail "the picture is $w x $h, not 4:3 at the size of the window"

# The same picture as the simulator's, brought to 320 x 200.
convert "$run/title_x.png" -crop "$box" +repage -filter Box -resize '320x200!' "$run/title_small.png"
difference=$(compare -metric RMSE "$run/title_small.png" "$run/title.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
echo "difference from the simulator's title: $difference"
awk -v d="$difference" 'BEGIN { exit !(d < 0.06) }' || fail "the window does not show the title picture"

# A key through the X server: the title fades out and the menu comes.
xdotool search --name "^PILEDROP v1.0$" windowactivate --sync >/dev/null 2>&1 ||
    xdotool search --name "^PILEDROP v1.0$" windowfocus >/dev/null 2>&1
xdotool key Return
i=0
while :; do
    sleep 0.5
    shot "$run/menu_x.png"
    convert "$run/menu_x.png" -crop "$box" +repage -filter Box -resize '320x200!' "$run/menu_small.png"
    change=$(compare -metric RMSE "$run/menu_small.png" "$run/title.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
    awk -v d="$change" -v b="$(brightness "$run/menu_x.png")" 'BEGIN { exit !(d > 0.15 && b > 0.05) }' && break
    i=$((i + 1))
    [ $i -lt 20 ] || fail "the key did not take the game from the title to the menu"
done
echo "the menu replaced the title (difference $change)"

kill -TERM "$gpid"
wait "$gpid"
status=$?
gpid=
[ "$status" -eq 0 ] || fail "SIGTERM ended the game with status $status, not 0"
echo "SIGTERM: status 0"
echo "PASS"

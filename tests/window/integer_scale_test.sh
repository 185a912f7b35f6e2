#!/bin/sh
# The window with --scale integer: the picture drawn at whole multiples of
# its pixels (3 x 4 blocks in a 1000 x 800 window), with black borders.
#
# usage: integer_scale_test.sh PILEDROP PILEDROP_SIM [SHOTS_DIR]
#   (the data files lie beside them; SHOTS_DIR receives the window's picture)
# Exit status 77: skipped (no Xvfb, xdotool, xwd or ImageMagick).
set -u

game=$1
sim=$2
bin=$(dirname "$sim")
keep=${3:-}

. "$(dirname "$0")/session.sh"
need_tools Xvfb xdotool xwd convert compare
new_session integer-scale
simulate title 'wait 400'

start_screen 1280x1024x24
start_game --window 1000x800 --scale integer
wait_for_window
# The title, once faded in, in the middle of the window.
give_time 30
while :; do
    shot "$run/integer.png"
    box=$(convert "$run/integer.png" -fuzz 3% -trim -format '%wx%h%O' info: 2>/dev/null)
    convert "$run/integer.png" -crop "$box" +repage "$run/picture.png" 2>/dev/null &&
        looks_like "$run/picture.png" "$run/title.png" && break
    in_time || fail "integer scaling drew $box, not the title in 3 x 4 blocks per pixel (960x800)"
    sleep 0.1
done
stop_game
echo "integer scaling in 1000x800: the title is ${box%%+*}"
[ "${box%%+*}" = "960x800" ] || fail "integer scaling drew ${box%%+*}, not 3 x 4 blocks per pixel (960x800)"
[ -n "$keep" ] && cp "$run/integer.png" "$keep/integer-scale.png"
echo "PASS"

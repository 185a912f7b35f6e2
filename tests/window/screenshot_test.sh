#!/bin/sh
# F12 in the window: a 1280 x 960 picture in the pictures folder that
# user-dirs.dirs names, under the next free number, never replacing a file,
# and the terminal told where it went.
#
# usage: screenshot_test.sh PILEDROP PILEDROP_SIM   (the data files lie beside them)
# Exit status 77: skipped (no Xvfb, xdotool, xwd or ImageMagick).
set -u

game=$1
sim=$2
bin=$(dirname "$sim")

. "$(dirname "$0")/session.sh"
need_tools Xvfb xdotool xwd convert compare identify
new_session screenshot
mkdir -p "$HOME/pics" "$XDG_CONFIG_HOME"
printf 'XDG_PICTURES_DIR="$HOME/pics"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
echo kept >"$HOME/pics/piledrop-0001.png"
simulate title 'wait 400'

start_screen 1280x1024x24
start_game
wait_for_window
wait_for_screen "the title" "$run/title.png"
focus_game
# F12, then until the terminal is told the picture was saved as number N.
screenshot() {
    xdotool key F12
    give_time 30
    until grep -q "screenshot saved as $HOME/pics/piledrop-$1.png" "$run/err.txt"; do
        in_time || fail "F12 saved no picture as piledrop-$1.png: $(ls "$HOME/pics")"
        sleep 0.1
    done
}
screenshot 0002
screenshot 0003
size=$(identify -format '%wx%h' "$HOME/pics/piledrop-0002.png")
[ "$size" = "1280x960" ] || fail "the screenshot is $size, not 1280x960"
[ "$(cat "$HOME/pics/piledrop-0001.png")" = kept ] || fail "a screenshot replaced an existing file"
stop_game
echo "F12: $size, piledrop-0002.png and piledrop-0003.png in the pictures folder beside an existing 0001"
echo "PASS"

#!/bin/sh
# An error with no terminal (the game alone in a folder, without its data
# files): the window keeps the numbered message, with the folders searched,
# until a key; then the game ends with status 1.
#
# usage: error_window_test.sh PILEDROP PILEDROP_SIM
# Exit status 77: skipped (no Xvfb, xdotool, xwd or ImageMagick).
set -u

. "$(dirname "$0")/session.sh"
need_tools Xvfb xdotool xwd convert
new_session error-window
mkdir "$run/alone"
cp "$1" "$run/alone/piledrop"
game="$run/alone/piledrop"

start_screen 1280x1024x24
start_game
wait_for_window
wait_for_output "Error #"
grep -q "looked for its data files in" "$run/out.txt" || fail "the folders searched are not named"
give_time 30
while :; do
    shot "$run/error.png"
    lit=$(convert "$run/error.png" -colorspace Gray -format '%[fx:mean]' info:)
    awk -v b="$lit" 'BEGIN { exit !(b > 0.01) }' && break
    in_time || fail "the window shows no text ($lit)"
    sleep 0.1
done
# A while without a key: the message stays.
sleep 1
kill -0 "$gpid" 2>/dev/null || fail "the window did not stay with the error message"
focus_game
xdotool key space
give_time 30
while kill -0 "$gpid" 2>/dev/null; do
    in_time || fail "a key did not close the error window"
    sleep 0.1
done
end_status
[ "$status" -eq 1 ] || fail "the error ended with status $status, not 1"
echo "error with no terminal: $(grep "Error #" "$run/out.txt"); kept until a key, status 1"
echo "PASS"

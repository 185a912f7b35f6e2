#!/bin/sh
# The game's window on a desktop with a window manager: it opens where it
# was at the last start, start after start (the place kept is the frame's,
# not the window's a title bar lower); a place remembered on no display
# opens it on the screen, a size larger than the screen is brought down to
# it, and --window WIDTHxHEIGHT opens a window where the options file says
# full screen. Its class is the desktop entry's.
#
# usage: window_place_test.sh PILEDROP
# Exit status 77: skipped (no Xvfb, openbox, xdotool, xprop or xwininfo).
set -u

game=$1

. "$(dirname "$0")/session.sh"
need_tools Xvfb openbox xprop xdotool xwininfo
new_session window-place
options="$XDG_CONFIG_HOME/piledrop/piledrop.ini"
mkdir -p "$(dirname "$options")"

# The window's own place and size on the screen: "X Y WIDTH HEIGHT".
place() {
    xwininfo -id "$win" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 } END { print x, y, w, h }'
}
# settle: until the window manager has framed the window and left it in
# place (the same place twice half a second apart): its place in $seen.
settle() {
    give_time 30
    until xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "="; do
        in_time || fail "the window manager never framed the window"
        sleep 0.1
    done
    seen=$(place)
    while sleep 0.5; do
        was=$seen
        seen=$(place)
        [ "$seen" = "$was" ] && return 0
        in_time || fail "the window did not keep still: at $was, then $seen"
    done
}
# run_game [ARG...]: starts the game, notes where its window settles in
# $seen and ends it.
run_game() {
    start_game "$@"
    wait_for_window
    settle
    stop_game
}

start_desktop 1280x1024x24

start_game
wait_for_window
class=$(xprop -id "$win" WM_CLASS)
echo "$class" | grep -q '"org.piledrop.piledrop", "org.piledrop.piledrop"' || fail "the window's class is $class"
echo "class: $class"
stop_game

printf '[window]\nposition = 200,150\n' >"$options"
run_game
first=$seen
for start in 2 3 4; do
    run_game
    [ "$seen" = "$first" ] || fail "start $start put the window at $seen, the one before at $first"
done
echo "four starts at position = 200,150: the window at $first each time"

# A window moved by the player opens where it was left.
start_game
wait_for_window
settle
keep_asking "the window did not move" 'xdotool windowmove "$win" 300 250 >/dev/null 2>&1' '[ "$(place)" != "$seen" ]'
settle
moved=$seen
sleep "$patience"   # for the game to take in where it is
stop_game
run_game
[ "$seen" = "$moved" ] || fail "moved to $moved, the window opened at $seen the next time"
run_game
[ "$seen" = "$moved" ] || fail "moved to $moved, the window opened at $seen two starts later"
echo "moved by the player to $moved: there at the next two starts"

printf '[window]\nposition = 5000,4000\nsize = 16384x16384\n' >"$options"
run_game
set -- $seen
[ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ "$1" -lt 1180 ] && [ "$2" -lt 974 ] ||
    fail "a place on no display opened the window at $1,$2, off the 1280x1024 screen"
[ "$3" -le 1280 ] && [ "$4" -le 1024 ] || fail "a size of 16384x16384 opened a window of $3x$4 on a 1280x1024 screen"
echo "position = 5000,4000 and size = 16384x16384: the window at $seen"

printf '[window]\nfullscreen = yes\n' >"$options"
run_game --window 640x480
set -- $seen
[ "$3" = 640 ] && [ "$4" = 480 ] || fail "--window 640x480 with full screen in the file gave $3x$4"
grep -q "fullscreen = yes" "$options" || fail "--window changed the file's full screen"
echo "--window 640x480 over fullscreen = yes: a window of 640x480, the file kept"
echo "PASS"

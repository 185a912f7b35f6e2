#!/bin/sh
# F12 in the window says in the window's title, for a few seconds, where the
# screenshot went, or that it was not saved, for a player who sees no
# terminal; then the title is the game's name again.
#
# usage: screenshot_title_test.sh PILEDROP
# Exit status 77: skipped (no Xvfb, openbox or xdotool).
set -u

game=$1

. "$(dirname "$0")/session.sh"
need_tools Xvfb openbox xdotool
new_session screenshot-title
mkdir -p "$HOME/pics" "$XDG_CONFIG_HOME"
printf 'XDG_PICTURES_DIR="$HOME/pics"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"

title() { xdotool getwindowname "$win" 2>/dev/null; }
# wait_for_title TEXT SECONDS: until the window's title is TEXT.
wait_for_title() {
    give_time "$2"
    until [ "$(title)" = "$1" ]; do
        in_time || fail "the title is \"$(title)\", not \"$1\""
        sleep 0.1
    done
}

start_desktop 1280x1024x24
start_game
wait_for_window
focus_game
wait_for_output "Init playloop"
xdotool key F12
wait_for_title "PILEDROP v1.0 - screenshot saved as $HOME/pics/piledrop-0001.png" 10
[ -f "$HOME/pics/piledrop-0001.png" ] || fail "the title named a picture that is not there"
echo "F12: the title said where the picture went"
wait_for_title "PILEDROP v1.0" 10
echo "then the game's name again"

# Every number taken: nothing saved, and the title says so.
seq -f "$HOME/pics/piledrop-%04g.png" 2 9999 | xargs touch
xdotool key F12
wait_for_title "PILEDROP v1.0 - screenshot not saved: no free screenshot number left in $HOME/pics" 10
echo "F12 with no number free: the title said it was not saved"
wait_for_title "PILEDROP v1.0" 10
stop_game
echo "PASS"

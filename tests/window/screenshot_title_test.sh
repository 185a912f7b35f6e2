#!/bin/sh
# F12 in the window says in the window's title, for a few seconds, where the
# screenshot went, or that it was not saved, for a player who sees no
# terminal; then the title is the game's name again.
#
# usage: screenshot_title_test.sh PILEDROP
# Exit status 77: skipped (no Xvfb, openbox, xdotool or xprop).
set -u

game=$1

. "$(dirname "$0")/session.sh"
need_tools Xvfb openbox xdotool xprop
new_session screenshot-title
mkdir -p "$HOME/pics" "$XDG_CONFIG_HOME"
printf 'XDG_PICTURES_DIR="$HOME/pics"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"

# The window's titles, each as the window got it, a line each, from xprop
# watching the window (a note shows for seconds only: a slow look now and
# then could miss it); $heard lines of them are taken.
watch_titles() {
    xprop -spy -notype -id "$win" _NET_WM_NAME >"$run/titles.txt" 2>&1 &
    stop_at_end $!
    heard=0
    give_time 30
    until [ -s "$run/titles.txt" ]; do
        in_time || fail "xprop did not tell the window's title"
        sleep 0.1
    done
}
# wait_for_title TEXT: until the window has been titled TEXT since the
# title waited for before.
wait_for_title() {
    give_time 30
    until line=$(awk -v from="$heard" -v want="_NET_WM_NAME = \"$1\"" 'NR > from && $0 == want { print NR; exit }' \
            "$run/titles.txt") && [ -n "$line" ]; do
        in_time || fail "the title was not \"$1\"; it was: $(sed -n "$((heard + 1)),\$p" "$run/titles.txt")"
        sleep 0.1
    done
    heard=$line
}

start_desktop 1280x1024x24
start_game
wait_for_window
focus_game
wait_for_output "Init playloop"
watch_titles
xdotool key F12
wait_for_title "PILEDROP v1.0 - screenshot saved as $HOME/pics/piledrop-0001.png"
[ -f "$HOME/pics/piledrop-0001.png" ] || fail "the title named a picture that is not there"
echo "F12: the title said where the picture went"
wait_for_title "PILEDROP v1.0"
echo "then the game's name again"

# Every number taken: nothing saved, and the title says so.
seq -f "$HOME/pics/piledrop-%04g.png" 2 9999 | xargs touch
xdotool key F12
wait_for_title "PILEDROP v1.0 - screenshot not saved: no free screenshot number left in $HOME/pics"
echo "F12 with no number free: the title said it was not saved"
wait_for_title "PILEDROP v1.0"
stop_game
echo "PASS"

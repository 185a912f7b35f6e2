#!/bin/sh
# The game on a desktop: minimised by the window manager (the window
# iconic, hidden from the desktop), the game's clock stands still (the
# start-up log's pauses do not end) and goes on when it is back; SIGTERM
# while it is minimised still ends it with status 0.
#
# usage: minimise_test.sh PILEDROP
# Exit status 77: skipped (no Xvfb, openbox or xdotool).
set -u

game=$1

. "$(dirname "$0")/session.sh"
need_tools Xvfb openbox xprop xdotool
new_session minimise

start_desktop 1280x1024x24
start_game
wait_for_window
xdotool windowminimize --sync "$win"
xprop -id "$win" WM_STATE | grep -q Iconic || fail "the window manager did not make the window iconic"
# Time passing unseen: the log's pauses take less than this together.
sleep 3
grep -q "Init -" "$run/out.txt" || fail "no start-up log on the terminal"
grep -q "Init playloop" "$run/out.txt" && fail "the start-up log went on while the window was minimised"
echo "minimised for 3 s: the start-up log stood still at \"$(tail -n 1 "$run/out.txt")\""
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowmap --sync "$win"
wait_for_output "Init playloop"
echo "back on the desktop: the start-up log went on to its end"
xdotool windowminimize --sync "$win"
sleep 1
kill -TERM "$gpid"
give_time 10
while kill -0 "$gpid" 2>/dev/null; do
    in_time || fail "SIGTERM did not end the game while its window was minimised"
    sleep 0.1
done
end_status
[ "$status" -eq 0 ] || fail "SIGTERM ended the minimised game with status $status, not 0"
echo "SIGTERM while minimised: status 0"
echo "PASS"

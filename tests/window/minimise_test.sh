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
hide_in_start_up minimise
log_stands_still minimised
xdotool windowactivate "$win" >/dev/null 2>&1 || xdotool windowmap "$win"
wait_for_output "Init playloop"
echo "back on the desktop: the start-up log went on to its end"
minimise
sleep "$patience"   # for the game to take it in
kill -TERM "$gpid"
give_time 30
while kill -0 "$gpid" 2>/dev/null; do
    in_time || fail "SIGTERM did not end the game while its window was minimised"
    sleep 0.1
done
end_status
[ "$status" -eq 0 ] || fail "SIGTERM ended the minimised game with status $status, not 0"
echo "SIGTERM while minimised: status 0"
echo "PASS"

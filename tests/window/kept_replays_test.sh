#!/bin/sh
# The recorded games kept in tests/replays (made in the simulator, the
# window and the page), watched in the window under Xvfb as fast as it can
# go (--replay-speed max): each comes to its recorded end there, as in the
# simulator.
#
# usage: kept_replays_test.sh PILEDROP PILEDROP_SIM   (the data files lie beside them)
# Exit status 77: skipped (no Xvfb).
set -u

game=$1
sim=$2
bin=$(dirname "$sim")
replays=$(cd "$(dirname "$0")/../replays" && pwd)

. "$(dirname "$0")/session.sh"
need_tools Xvfb
new_session kept-replays
start_screen 1024x768x24
export SDL_AUDIODRIVER=dummy

for replay in "$replays"/*.pdr; do
    name=$(basename "$replay" .pdr)
    # No key is pressed: the window need not be found before it ends.
    start_game --replay "$replay" --replay-speed max
    end_status
    [ "$status" -eq 0 ] || fail "$name ended with status $status in the window"
    grep -q "played to its end as recorded\|played as recorded to the end of game" "$run/out.txt" ||
        fail "$name did not end as recorded in the window: $(tail -n 2 "$run/out.txt")"
    [ -z "$(ls "$run/game")" ] || fail "watching $name wrote into the game's folder: $(ls "$run/game")"
    echo "$name: played to its recorded end in the window"
done
echo "PASS"

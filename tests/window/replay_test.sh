#!/bin/sh
# Recorded games in the window under Xvfb. A game played in the window to
# the top ten and ended by SIGTERM in the name entry is kept as "last"; the
# simulator plays it back to the same end, with the same saved files, and
# so does the window as fast as it can. A game recorded by the simulator
# plays back in the window at 8x (the player's key) to its recorded end;
# Esc stops a replay; a replay never touches the files of the folder it is
# watched in. A recording killed as kill -9 ends it plays to where it stood.
#
# usage: replay_test.sh PILEDROP PILEDROP_SIM   (the data files lie beside them)
# Exit status 77: skipped (no Xvfb, xdotool, xwd or ImageMagick).
set -u

game=$1
sim=$2
bin=$(dirname "$sim")

. "$(dirname "$0")/session.sh"
need_tools Xvfb xdotool xwd convert compare gzip od
new_session replay

low_scores
simulate entry "$to_entry"

start_screen 1024x768x24
export SDL_AUDIODRIVER=dummy

# Watches REPLAY from FOLDER as fast as it can go; sets $status.
watch_flat_out() {
    (cd "$2" && exec "$game" --replay "$1" --replay-speed max >"$run/out.txt" 2>"$run/err.txt" </dev/null) &
    gpid=$!
    end_status
}

# Watches REPLAY from FOLDER at 8x, the player's key; sets $status.
watch_at_8x() {
    start_watching "$1" "$2"
    xdotool key 8
    end_status
}

# A game in the window, to the top ten, ended by SIGTERM in the name entry.
start_game
wait_for_window
focus_game
start_new_game
play_to_the_name_entry
xdotool type --delay 100 "Ab"
sleep 0.5
kill -TERM "$gpid"
end_status
[ "$status" -eq 0 ] || fail "SIGTERM in the name entry ended the game with status $status, not 0"
[ -f "$run/game/last" ] || fail "the game played was not kept as last"
echo "the game played in the window is kept as last ($(wc -c <"$run/game/last") bytes)"

# The simulator plays it to the same end, and saves what the window saved.
mkdir "$run/sim"
"$sim" --replay "$run/game/last" --dir "$run/sim" --data "$bin" >"$run/report.txt" 2>"$run/err.txt"
status=$?
[ "$status" -eq 0 ] || fail "the simulator's playback of last ended with status $status: $(cat "$run/report.txt" "$run/err.txt")"
grep -q "^recorded on: window," "$run/report.txt" || fail "the replay does not say it was recorded in the window"
grep -q "^result: as recorded, exit status 0$" "$run/report.txt" || fail "the simulator's playback: $(cat "$run/report.txt")"
for f in PILEDROP.HI1 PILEDROP.HI2; do
    size=$(wc -c <"$run/game/$f")
    crc=$(gzip -c "$run/game/$f" | tail -c 8 | od -An -tx4 -N4 | tr -d ' ')
    grep -q "^saved: $f $size $crc$" "$run/report.txt" || fail "$f as saved in the window ($size bytes, $crc) is not what the playback saved: $(cat "$run/report.txt")"
done
[ -z "$(ls "$run/sim")" ] || fail "the playback wrote into its folder: $(ls "$run/sim")"
echo "the simulator plays it back as recorded, saving the same files"

# The window plays it back too, in a folder whose files it leaves alone.
mkdir "$run/watch"
echo "the player's own" >"$run/watch/PILEDROP.HI1"
watch_flat_out "$run/game/last" "$run/watch"
[ "$status" -eq 0 ] || fail "the window's playback of last ended with status $status: $(cat "$run/err.txt")"
grep -q "played to its end as recorded" "$run/out.txt" || fail "the window's playback did not say it ended as recorded"
[ "$(ls "$run/watch")" = "PILEDROP.HI1" ] && [ "$(cat "$run/watch/PILEDROP.HI1")" = "the player's own" ] ||
    fail "the window's playback touched the files of its folder"
echo "the window plays it back as recorded, touching nothing"

# A game the simulator recorded plays in the window to its end.
mkdir "$run/simgame"
printf 'wait 400\nkey Enter\nwait 100\nkey Enter\nwait 200\nkey Space\nwait 70\nkey Space\nwait 70\nkey K\nwait 70\nkey Esc\nwait 100\nkey Down x4\nwait 20\nkey Enter\nwait 20\nkey Y\n' >"$run/sim.script"
"$sim" --script "$run/sim.script" --dir "$run/simgame" --data "$bin" --clock 4000 --record "$run/sim.pdr" >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the simulator's recorded run ended with status $status"
watch_at_8x "$run/sim.pdr" "$run/watch"
[ "$status" -eq 0 ] || fail "the window's playback of the simulator's run ended with status $status: $(cat "$run/err.txt")"
grep -q "played to its end as recorded" "$run/out.txt" || fail "the window's playback of the simulator's run did not end as recorded"
echo "a game the simulator recorded plays back in the window at 8x as recorded"

# A game recorded to a file of its own, killed (as kill -9 ends it) in the
# menu it was left for: the file grows as the game is played, so it plays
# in the simulator up to the menu with that game in progress, and says that
# it was cut off.
simulate menu_in_game "$to_menu_in_game"
start_game --record "$run/killed.pdr"
wait_for_window
focus_game
start_new_game
xdotool key space
sleep 0.5
xdotool key space
# Esc while the game is in play (one pressed as a piece lands is not taken).
give_time 30
until shows "$run/menu_in_game.png"; do
    in_time || fail "Esc did not leave the game for the menu (difference $seen)"
    shows "$run/play.png" "$panel" && xdotool key Escape
    sleep 0.5
done
echo "the menu, a game in progress: shown"
# A block of the recording is written once it has been filled a second of
# the game's clock, which a loaded machine may take longer than a second to
# reach: the game is killed once a block written after the menu was shown
# has reached the file.
grown=$(wc -c <"$run/killed.pdr")
give_time 30
while [ "$(wc -c <"$run/killed.pdr")" -le "$grown" ]; do
    in_time || fail "the recording did not grow in the menu"
    sleep 0.1
done
kill -KILL "$gpid"
end_status
[ "$status" -eq 137 ] || fail "kill -9 ended the game with status $status"
mkdir "$run/killed"
"$sim" --replay "$run/killed.pdr" --dir "$run/killed" --data "$bin" --state "$run/killed.json" \
    --screenshot "$run/killed.png" >"$run/report.txt" 2>"$run/err.txt"
status=$?
[ "$status" -eq 2 ] || fail "the playback of the killed recording ended with status $status: $(cat "$run/report.txt" "$run/err.txt")"
grep -q "the recording stops here, before the end of the run (it was cut off)" "$run/err.txt" ||
    fail "the playback of the killed recording did not say it was cut off: $(cat "$run/err.txt")"
grep -q '"gameInProgress": 1,' "$run/killed.json" || fail "the killed recording holds no game in progress"
looks_like "$run/killed.png" "$run/menu_in_game.png" ||
    fail "the killed recording does not play to the menu the game was left for (difference $seen)"
echo "a recording killed in the menu plays to that menu, with the game in progress"

# Esc stops watching at once.
start_watching "$run/sim.pdr" "$run/watch"
xdotool key Escape
end_status
[ "$status" -eq 0 ] || fail "Esc ended the watching with status $status"
grep -q "played to its end" "$run/out.txt" && fail "Esc did not stop the replay before its end"
echo "Esc stops a replay"
echo "PASS"

# Sourced by the window tests, one scenario a script: what each of them does
# before and around the game under a virtual X server. Each step waits for
# what the game prints or what the X server shows, up to a limit, and fails
# with what it saw.
#   need_tools TOOL...       exits 77 (skipped) when one is not installed
#   new_session NAME         makes $run, a folder of the test's own (the game
#                            runs in $run/game; HOME, TMPDIR and
#                            XDG_RUNTIME_DIR are in it too), removed at
#                            the end with the game, window manager and server
#                            (kept when PILEDROP_KEEP_RUN is set, to look into)
#   fail MESSAGE             ends the test, with the game's error output
#   start_screen SIZE        a bare X server (WIDTHxHEIGHTxDEPTH)
#   start_desktop SIZE       the X server with a window manager (openbox)
#   start_game [ARG...]      $game in $run/game, output in $run/out.txt and
#                            $run/err.txt, no terminal input; $gpid
#   wait_for_window          until the game's window is there; $win
#   start_watching REPLAY [FOLDER]   $game watching REPLAY (in $run/game or
#                            FOLDER), output as start_game's, until its
#                            window is there and has the keyboard; $gpid, $win
#   focus_game               gives the game's window the keyboard
#   wait_for_output TEXT [SECONDS]   until the game has printed TEXT
#   stop_game                SIGTERM, which must end the game with status 0
#   end_status               waits for the game to end; $status
#   shot FILE                the window's own pixels
#   simulate NAME SCRIPT     the simulator's picture of the screen that a
#                            keystroke script leads to, $run/NAME.png; run
#                            in a copy of $run/game at a fixed clock
#   looks_like SHOT PICTURE [CROP]   whether a picture of the window, brought
#                            to 320 x 200, shows PICTURE (within CROP, a
#                            WIDTHxHEIGHT+X+Y), its colours faded in, whatever
#                            colours cycle
#   shows PICTURE [CROP]     whether the window does now
#   wait_for_screen WHAT PICTURE [CROP] [SECONDS]   until it does
#   leave_screen KEY PICTURE   presses KEY until it no longer does
#   start_new_game           from the start of the game to a new game in play:
#                            the title, the menu, START NEW GAME (the pictures
#                            simulate made of $to_title, $to_menu, $to_play)
#   play_to_the_name_entry   hard drops until the name entry shows ($to_entry)
#   low_scores               a top ten in $run/game that a game clearing no
#                            row reaches (scores of 0 from fifth place down)
#   open_other_window        another window (xlogo) at the foot of the
#                            screen, to take the focus: $logo
# The scripts set $game (and $sim, $bin for simulate) before using these.
need_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

new_session() {
    # Under AddressSanitizer: the system's display and D-Bus libraries keep
    # some allocations to the end of the process, which is no fault of the
    # game (its own code is checked for leaks by the unit tests).
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    run=$(mktemp -d "${TMPDIR:-/tmp}/piledrop-$1.XXXXXX")
    mkdir "$run/game" "$run/home" "$run/tmp"
    mkdir -m 700 "$run/runtime"
    # The player's own options and pictures are never read or written; what
    # the libraries under the game keep for the session (the sound server
    # client's runtime folder) goes in the test's folder too.
    export HOME="$run/home" XDG_CONFIG_HOME="$run/home/config" XDG_DATA_HOME="$run/home/data"
    export TMPDIR="$run/tmp" XDG_RUNTIME_DIR="$run/runtime"
    xpid=
    wpid=
    gpid=
    lpid=
    trap end_session EXIT
}

end_session() {
    [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
    [ -n "$lpid" ] && kill "$lpid" 2>/dev/null
    [ -n "$wpid" ] && kill "$wpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    if [ -n "${PILEDROP_KEEP_RUN:-}" ]; then
        echo "kept: $run"
    else
        rm -rf "$run"
    fi
}

fail() {
    echo "FAIL: $*"
    [ -f "$run/err.txt" ] && sed 's/^/  game stderr: /' "$run/err.txt" | grep -v ALSA
    exit 1
}

. "$(dirname "$0")/../../tools/start-xvfb.sh"

# Waiting by the clock: give_time SECONDS, then in_time until they are over.
give_time() { until_time=$(($(date +%s) + $1)); }
in_time() { [ "$(date +%s)" -lt "$until_time" ]; }

start_screen() {
    start_xvfb "$1" "$run" || fail "the X server did not start: $(cat "$run/xvfb.log")"
}

start_desktop() {
    start_screen "$1"
    openbox --sm-disable >"$run/openbox.log" 2>&1 &
    wpid=$!
    # The window manager is in charge once it has named itself on the root.
    give_time 10
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        in_time || fail "the window manager did not start: $(cat "$run/openbox.log")"
        kill -0 "$wpid" 2>/dev/null || fail "the window manager ended: $(cat "$run/openbox.log")"
        sleep 0.1
    done
}

start_game() {
    (cd "$run/game" && exec "$game" "$@" >"$run/out.txt" 2>"$run/err.txt" </dev/null) &
    gpid=$!
}

start_watching() {
    (cd "${2:-$run/game}" && exec "$game" --replay "$1" >"$run/out.txt" 2>"$run/err.txt" </dev/null) &
    gpid=$!
    give_time 20
    until win=$(xdotool search --name "^PILEDROP v1.0 - replay" 2>/dev/null | head -n 1) && [ -n "$win" ]; do
        in_time || fail "no window watching $1"
        kill -0 "$gpid" 2>/dev/null || fail "the game ended before it showed $1: $(cat "$run/err.txt")"
        sleep 0.05
    done
    focus_game
}

game_window() { xdotool search --name "^PILEDROP v1.0$" 2>/dev/null | head -n 1; }

wait_for_window() {
    give_time 20
    win=$(game_window)
    until [ -n "$win" ]; do
        in_time || fail "no window titled PILEDROP v1.0"
        kill -0 "$gpid" 2>/dev/null || fail "the game ended before its window opened: $(cat "$run/out.txt")"
        sleep 0.05
        win=$(game_window)
    done
}

focus_game() {
    xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus --sync "$win" >/dev/null 2>&1
}

wait_for_output() {
    give_time "${2:-20}"
    until grep -q "$1" "$run/out.txt" 2>/dev/null; do
        in_time || fail "the game never printed \"$1\""
        kill -0 "$gpid" 2>/dev/null || fail "the game ended before it printed \"$1\": $(cat "$run/out.txt")"
        sleep 0.1
    done
}

end_status() {
    status=0
    wait "$gpid" || status=$?
    gpid=
}

stop_game() {
    kill -TERM "$gpid"
    end_status
    [ "$status" -eq 0 ] || fail "SIGTERM ended the game with status $status, not 0"
}

shot() { xwd -id "$win" -silent | convert xwd:- "$1"; }

simulate() {
    mkdir -p "$run/sim-$1"
    cp -R "$run/game/." "$run/sim-$1/"
    printf '%s\nshot %s\n' "$2" "$run/$1.png" >"$run/$1.script"
    "$sim" --script "$run/$1.script" --dir "$run/sim-$1" --data "$bin" --clock 1000000 >/dev/null 2>&1
    [ -f "$run/$1.png" ] || fail "the simulator drew no picture of $1"
}

# The RMSE of two pictures, 0 to 1.
difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'; }

# mask PICTURE OUT: the shapes of a screen, whatever colours cycle in them:
# its background (the colour of its top left corner) black, all else white.
mask() {
    corner=$(convert "$1" -format '%[pixel:p{0,0}]' info:)
    convert "$1" -fuzz 12% -fill black -opaque "$corner" -fill white +opaque black "$2"
}

# brightness PICTURE: the mean of its colours, 0 to 1.
brightness() { convert "$1" -format '%[fx:mean]' info:; }

# looks_like SHOT PICTURE [CROP]: whether a picture of the game's picture,
# brought to 320 x 200, shows PICTURE: its colours, or where colours cycle
# its shapes, in place ($seen says how far off, 0 to 1), and its colours
# fully faded in.
looks_like() {
    crop=${3:-320x200+0+0}
    seen=1
    size=$(identify -format '%wx%h' "$1" 2>/dev/null) || return 1
    convert "$1" -filter Box -resize '320x200!' -crop "$crop" +repage "$run/seen.png" 2>/dev/null || return 1
    # The simulator's picture, blurred as much as this one by the way there
    # (made once for each picture, size and crop).
    want="$run/want-$(basename "$2" .png)-$size-$crop"
    if [ ! -f "$want.png" ]; then
        convert "$2" -filter Point -resize "$size!" -filter Box -resize '320x200!' -crop "$crop" +repage "$want.png"
        mask "$want.png" "$want-mask.png"
        brightness "$want.png" >"$want.txt"
    fi
    colours=$(difference "$run/seen.png" "$want.png")
    mask "$run/seen.png" "$run/seen_mask.png"
    shapes=$(difference "$run/seen_mask.png" "$want-mask.png")
    seen=$(awk -v a="$colours" -v b="$shapes" 'BEGIN { print (a < b ? a : b) }')
    awk -v d="$seen" -v a="$(brightness "$run/seen.png")" -v b="$(cat "$want.txt")" \
        'BEGIN { exit !(d < 0.06 && a - b < 0.004 && b - a < 0.004) }'
}

# shows PICTURE [CROP]: whether the window shows it now, in the largest 4:3
# part of the window, centred, where the game draws its picture.
shows() {
    seen=1
    box=$(xdotool getwindowgeometry "$win" 2>/dev/null | sed -n 's/.*Geometry: //p' | awk -F x '{ w = $1; h = $2
        if (w * 3 > h * 4) { pw = int(h * 4 / 3); ph = h } else { pw = w; ph = int(w * 3 / 4) }
        printf "%dx%d+%d+%d", pw, ph, int((w - pw) / 2), int((h - ph) / 2) }')
    [ -n "$box" ] && xwd -id "$win" -silent 2>/dev/null | convert xwd:- -crop "$box" +repage "$run/seen_window.png" 2>/dev/null &&
        looks_like "$run/seen_window.png" "$@"
}

# leave_screen KEY PICTURE: presses KEY until the window no longer shows
# PICTURE (a key pressed while its colours fade in is swallowed by the fade).
leave_screen() {
    give_time 30
    while :; do
        xdotool key "$1"
        sleep 0.5
        shows "$2" || return 0
        in_time || fail "$1 did not take the game further"
    done
}

wait_for_screen() {
    give_time "${4:-30}"
    until shows "$2" "${3:-}"; do
        in_time || fail "$1 did not show (difference $seen)"
        kill -0 "$gpid" 2>/dev/null || fail "the game ended before $1 showed: $(cat "$run/out.txt")"
        sleep 0.1
    done
    echo "$1: shown (difference $seen)"
}

# The keystrokes that lead the simulator to the screens on the way through a
# game, for simulate: the title, the menu, a new game, the menu with that
# game in progress, and (with low_scores) the name entry after ten hard
# drops piled the blocks to the top. A new game's well and next piece vary
# from run to run: compare its status panel ($panel) only. $name_field is
# where the name entry shows the name.
to_title='wait 400'
to_menu="$to_title
key Enter
wait 100"
to_play="$to_menu
key Enter
wait 200"
to_menu_in_game="$to_play
key Esc
wait 100"
to_entry="$to_play
$(i=0; while [ $i -lt 10 ]; do printf 'key Space\nwait 40\n'; i=$((i + 1)); done)
idle
key Enter
idle"
panel=100x130+0+0
name_field=200x16+56+108

start_new_game() {
    [ -f "$run/title.png" ] || simulate title "$to_title"
    [ -f "$run/menu.png" ] || simulate menu "$to_menu"
    [ -f "$run/play.png" ] || simulate play "$to_play"
    wait_for_screen "the title" "$run/title.png"
    leave_screen Return "$run/title.png"
    wait_for_screen "the menu" "$run/menu.png"
    leave_screen Return "$run/menu.png"   # START NEW GAME
    wait_for_screen "a new game" "$run/play.png" "$panel"
}

# Hard drops in the middle of the well pile the blocks up to the top; one
# pressed while a piece lands is not taken, so they go on until the game is
# over and the name entry shows (the first key after the game's end closes
# its banner). Drops the entry takes type blanks into the name.
play_to_the_name_entry() {
    [ -f "$run/entry.png" ] || simulate entry "$to_entry"
    give_time 60
    until shows "$run/entry.png"; do
        in_time || fail "the game did not reach the name entry (difference $seen)"
        xdotool key space
        sleep 0.3
    done
}

low_scores() {
    i=1
    while [ $i -le 10 ]; do
        line="Low Scorer $i"
        while [ ${#line} -lt 28 ]; do line="$line."; done
        printf '%s\r\r' "$line"
        i=$((i + 1))
    done >"$run/game/PILEDROP.HI1"
    printf '$...........................\r\r' >>"$run/game/PILEDROP.HI1"
    printf '\050\0\0\0\036\0\0\0\024\0\0\0\012\0\0\0' >"$run/game/PILEDROP.HI2"
    head -c 24 /dev/zero >>"$run/game/PILEDROP.HI2"
    printf '\007\0\0\0' >>"$run/game/PILEDROP.HI2"
}

open_other_window() {
    xlogo -geometry 60x28+0+995 >/dev/null 2>&1 &
    lpid=$!
    give_time 10
    until logo=$(xdotool search --class xlogo 2>/dev/null | head -n 1) && [ -n "$logo" ]; do
        in_time || fail "xlogo did not open"
        sleep 0.05
    done
}

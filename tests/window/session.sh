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
#   wait_for_window          until the game's window is there, on the
#                            screen; $win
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
#   hide_in_start_up HOW     starts the game and puts its window out of sight
#                            (HOW: minimise, unmap) while the start-up log
#                            still has lines to come; $gpid, $win
#   log_stands_still WHAT    the start-up log takes no step for 3 s
#   minimise                 minimises the game's window, until it is iconic
#   keep_asking WHAT ACTION CHECK   ACTION again and again until CHECK holds
#   start_new_game           from the start of the game to a new game in play:
#                            the title, the menu, START NEW GAME (the pictures
#                            simulate made of $to_title, $to_menu, $to_play)
#   play_to_the_name_entry   hard drops until the name entry shows ($to_entry)
#   low_scores               a top ten in $run/game that a game clearing no
#                            row reaches (scores of 0 from fifth place down)
#   open_other_window        another window (xlogo) at the foot of the
#                            screen, to take the focus: $logo; before
#                            start_game, which then opens its window at the
#                            top (on a screen taller than the window and its
#                            frame, as 1280x1200, the two do not overlap)
#   focus_other_window       gives it the keyboard, until the window manager
#                            says it has it
#   stop_at_end PID          a helper of the test's own, ended with the session
# Every wait has a deadline that only a fault reaches: a loaded machine or a
# slow build (the sanitizer's sets PILEDROP_TEST_PATIENCE, a factor for them
# all) makes the game and the X server slow, and the tests wait for what
# they look for however long it takes within it.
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
    helpers=
    desktop=
    trap end_session EXIT
}

stop_at_end() { helpers="$helpers $1"; }

end_session() {
    [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
    [ -n "$lpid" ] && kill "$lpid" 2>/dev/null
    for pid in $helpers; do kill "$pid" 2>/dev/null; done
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

# Waiting by the clock: give_time SECONDS, then in_time until they are over
# (SECONDS times the patience the build asks for).
patience=${PILEDROP_TEST_PATIENCE:-1}
give_time() { until_time=$(($(date +%s) + $1 * patience)); }
in_time() { [ "$(date +%s)" -lt "$until_time" ]; }

start_screen() {
    start_xvfb "$1" "$run" || fail "the X server did not start: $(cat "$run/xvfb.log")"
}

start_desktop() {
    start_screen "$1"
    openbox --sm-disable >"$run/openbox.log" 2>&1 &
    wpid=$!
    # The window manager is in charge once it has named itself on the root.
    give_time 30
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        in_time || fail "the window manager did not start: $(cat "$run/openbox.log")"
        kill -0 "$wpid" 2>/dev/null || fail "the window manager ended: $(cat "$run/openbox.log")"
        sleep 0.1
    done
    desktop=openbox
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

# The game's window once it is on the screen (mapped, and under a window
# manager framed and shown by it): what the window manager acts on.
game_window() { xdotool search --onlyvisible --name "^PILEDROP v1.0$" 2>/dev/null | head -n 1; }

wait_for_window() {
    give_time 30
    win=$(game_window)
    until [ -n "$win" ]; do
        in_time || fail "no window titled PILEDROP v1.0"
        kill -0 "$gpid" 2>/dev/null || fail "the game ended before its window opened: $(cat "$run/out.txt")"
        sleep 0.05
        win=$(game_window)
    done
}

# keep_asking WHAT ACTION CHECK: does ACTION (a command), a request that the
# X server, the window manager or the game may lose or take up late, and
# again every few seconds, until CHECK (a command) holds; else fails: WHAT.
keep_asking() {
    give_time 60
    while :; do
        eval "$2"
        again=$(($(date +%s) + 3 * patience))
        while [ "$(date +%s)" -lt "$again" ]; do
            eval "$3" && return 0
            in_time || fail "$1"
            sleep 0.1
        done
    done
}

# The window that has the keyboard: under a window manager the one it made
# active, else the X server's focus.
has_keyboard() {
    if [ -n "$desktop" ]; then
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
    else
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
    fi
}

focus_game() {
    keep_asking "the game's window did not get the keyboard" \
        'xdotool windowactivate "$win" >/dev/null 2>&1 || xdotool windowfocus "$win" >/dev/null 2>&1' 'has_keyboard "$win"'
}

wait_for_output() {
    give_time "${2:-30}"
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

# judge SHOT SIZE PICTURE CROP [STEP...]: whether SHOT (a picture file),
# cut by STEPs to SIZE,
# the game's picture, shows PICTURE within CROP once brought to 320 x 200:
# its colours, or where colours cycle its shapes, in place ($seen says how
# far off, 0 to 1), and its colours fully faded in (as bright as PICTURE's).
# The shapes of a screen: its background (the colour of its top left
# corner) black, all else white. One ImageMagick run a look, as a look is
# taken again and again while the game is slow.
judge() {
    input=$1 size=$2 picture=$3 crop=${4:-320x200+0+0}
    shift 4
    seen=1
    # The simulator's picture, blurred as much as this one by the way there
    # (made once for each picture, size and crop), its shapes and brightness.
    want="$run/want-$(basename "$picture" .png)-$size-$crop"
    if [ ! -f "$want.txt" ]; then
        convert "$picture" -filter Point -resize "$size!" -filter Box -resize '320x200!' -crop "$crop" +repage \
            -write "$want.png" \( +clone -fuzz 12% -fill black -draw 'color 0,0 replace' -fill white +opaque black \
            -write "$want-mask.png" +delete \) -format '%[fx:mean]' info: >"$want.tmp" &&
            mv "$want.tmp" "$want.txt" || return 1
    fi
    # The RMSEs of its colours and shapes from the simulator's, and its
    # brightness; what was seen, in $run/seen.png and seen_mask.png.
    set -- $(convert "$input" "$@" -filter Box -resize '320x200!' -crop "$crop" +repage -write "$run/seen.png" \
        \( +clone "$want.png" -compose difference -composite -evaluate pow 2 -format '%[fx:sqrt(mean)] ' \
            -write info: +delete \) \
        \( +clone -fuzz 12% -fill black -draw 'color 0,0 replace' -fill white +opaque black -write "$run/seen_mask.png" \
            "$want-mask.png" -compose difference -composite -evaluate pow 2 -format '%[fx:sqrt(mean)] ' \
            -write info: +delete \) \
        -format '%[fx:mean]' info: 2>/dev/null)
    [ $# -eq 3 ] || return 1
    seen=$(awk -v a="$1" -v b="$2" 'BEGIN { print (a < b ? a : b) }')
    awk -v d="$seen" -v a="$3" -v b="$(cat "$want.txt")" 'BEGIN { exit !(d < 0.06 && a - b < 0.004 && b - a < 0.004) }'
}

# looks_like SHOT PICTURE [CROP]: whether a picture of the game's picture
# (a file) shows PICTURE, as judge says.
looks_like() {
    shot_size=$(identify -format '%wx%h' "$1" 2>/dev/null) || { seen=1; return 1; }
    judge "$1" "$shot_size" "$2" "${3:-}"
}

# shows PICTURE [CROP]: whether the window shows it now, in the largest 4:3
# part of the window, centred, where the game draws its picture.
shows() {
    seen=1
    WIDTH= HEIGHT=
    eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
    [ -n "$WIDTH" ] && [ -n "$HEIGHT" ] || return 1
    if [ $((WIDTH * 3)) -gt $((HEIGHT * 4)) ]; then pw=$((HEIGHT * 4 / 3)) ph=$HEIGHT; else pw=$WIDTH ph=$((WIDTH * 3 / 4)); fi
    xwd -id "$win" -silent -out "$run/window.xwd" 2>/dev/null &&
        judge "xwd:$run/window.xwd" "${pw}x$ph" "$1" "${2:-}" -crop "${pw}x$ph+$(((WIDTH - pw) / 2))+$(((HEIGHT - ph) / 2))" +repage
}

# leave_screen KEY PICTURE: presses KEY until the window no longer shows
# PICTURE. A key pressed while its colours fade in is swallowed by the fade:
# one that a slow game has not acted on yet is given time before the next.
leave_screen() {
    leave_key=$1 leave_picture=$2
    keep_asking "$1 did not take the game further" 'xdotool key "$leave_key"' '! shows "$leave_picture"'
}

wait_for_screen() {
    give_time "${4:-60}"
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
    mkdir -p "$XDG_CONFIG_HOME/piledrop"
    printf '[window]\nposition = 0,0\n' >"$XDG_CONFIG_HOME/piledrop/piledrop.ini"
    # Started again should it end before its window is there; what it says
    # goes to xlogo.log.
    lpid=
    give_time 60
    until logo=$(xdotool search --class xlogo 2>/dev/null | head -n 1) && [ -n "$logo" ]; do
        if [ -z "$lpid" ] || ! kill -0 "$lpid" 2>/dev/null; then
            xlogo -geometry 60x28+0-0 >>"$run/xlogo.log" 2>&1 &
            lpid=$!
        fi
        in_time || fail "xlogo did not open (it says: $(cat "$run/xlogo.log"))"
        sleep 0.05
    done
    # On a loaded machine its window may be made and not shown for a long
    # while: asked to show again until the window manager has shown it.
    keep_asking "xlogo's window was not shown ($(xprop -id "$logo" WM_STATE 2>/dev/null | tr '\n' ' '))" \
        'xdotool windowmap "$logo" >/dev/null 2>&1' 'xwininfo -id "$logo" 2>/dev/null | grep -q "Map State: IsViewable"'
}

focus_other_window() {
    keep_asking "the other window did not get the keyboard" 'xdotool windowactivate "$logo" >/dev/null 2>&1' 'has_keyboard "$logo"'
}

# Whether the window manager has the game's window minimised.
iconic() { xprop -id "$win" WM_STATE 2>/dev/null | grep -q "Iconic"; }

minimise() {
    keep_asking "the window manager did not make the window iconic" 'xdotool windowminimize "$win"' iconic
}

# Whether the game's window is off the screen, unmapped.
unmapped() { xwininfo -id "$win" 2>/dev/null | grep -q "Map State: IsUnMapped"; }

# The start-up log's pauses take 1.5 s together before "Init playloop"; the
# window opens with the log's first line. On a loaded machine the log may
# reach its end before the window is out of sight and the game has taken
# that in, which would prove nothing: the game is then started again.
hide_in_start_up() {
    tries=1
    while :; do
        start_game
        wait_for_window
        case $1 in
            minimise) minimise ;;
            unmap) keep_asking "the window was not unmapped" 'xdotool windowunmap "$win"' unmapped ;;
        esac
        sleep "$patience"   # for the game to take it in
        grep -q "Init playloop" "$run/out.txt" || return 0
        [ $tries -lt 3 ] || fail "the start-up log came to its end before the window was out of sight, $tries times"
        echo "the start-up log came to its end before the window was out of sight: the game started again"
        stop_game
        tries=$((tries + 1))
    done
}

# log_stands_still WHAT: with the game's clock standing still, the start-up
# log takes no step in 3 s (its longest pause is 0.5 s).
log_stands_still() {
    grep -q "Init -" "$run/out.txt" || fail "no start-up log on the terminal"
    log=$(cat "$run/out.txt")
    sleep 3
    [ "$(cat "$run/out.txt")" = "$log" ] || fail "the start-up log went on while the window was $1: $(cat "$run/out.txt")"
    echo "$1 for 3 s: the start-up log stood still at \"$(tail -n 1 "$run/out.txt")\""
}

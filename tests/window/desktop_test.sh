#!/bin/sh
# The game on a desktop, under Xvfb: the window opens at once with the text
# screen of the start-up log; hidden, the game's clock stands still (the
# log's pauses do not end) and goes on when it is shown again; F12 saves
# 1280 x 960 pictures in the pictures folder, never replacing one; losing
# the focus during play goes to the menu; the window's size is remembered in
# the options file and used at the next start; integer scaling draws whole
# multiples; after an error with no terminal the window keeps the message
# until a key.
#
# usage: desktop_test.sh PILEDROP PILEDROP_SIM [SHOTS_DIR]
#   (the data files lie beside them; SHOTS_DIR receives the pictures taken)
# Exit status 77: skipped (no Xvfb, xdotool, xwd, xlogo or ImageMagick).
set -u

game=$1
sim=$2
bin=$(dirname "$sim")
keep=${3:-}

for tool in Xvfb xdotool xwd xlogo convert compare identify; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

run=$(mktemp -d "${TMPDIR:-/tmp}/piledrop-desktop.XXXXXX")
xpid=
gpid=
lpid=
cleanup() {
    [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
    [ -n "$lpid" ] && kill "$lpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$run"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$run/err.txt" ] && sed 's/^/  game stderr: /' "$run/err.txt" | grep -v ALSA
    exit 1
}

. "$(dirname "$0")/../../tools/start-xvfb.sh"
start_xvfb 1280x1024x24 "$run" || fail "the X server did not start"

export HOME="$run/home" XDG_CONFIG_HOME="$run/home/config"
mkdir -p "$HOME/pics" "$XDG_CONFIG_HOME" "$run/game"
printf 'XDG_PICTURES_DIR="$HOME/pics"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"

# The window's own pixels, cut from the screen.
shot() {
    eval "$(xdotool getwindowgeometry --shell "$(window)")"
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}
window() { xdotool search --name "^PILEDROP v1.0$" 2>/dev/null | head -n 1; }
# Starts the game in the background with the arguments given.
start() {
    (cd "$run/game" && exec "$game" "$@" >"$run/out.txt" 2>"$run/err.txt" </dev/null) &
    gpid=$!
    i=0
    until [ -n "$(window)" ]; do
        i=$((i + 1))
        [ $i -lt 300 ] || fail "no window titled PILEDROP v1.0"
        kill -0 "$gpid" 2>/dev/null || fail "the game ended before its window opened"
        sleep 0.05
    done
}
stop() {
    kill -TERM "$gpid"
    wait "$gpid"
    status=$?
    gpid=
    [ "$status" -eq 0 ] || fail "SIGTERM ended the game with status $status, not 0"
}
wait_for_output() {
    i=0
    until grep -q "$1" "$run/out.txt"; do
        i=$((i + 1))
        [ $i -lt "${2:-100}" ] || fail "the game never wrote \"$1\""
        sleep 0.1
    done
}
# Mean colour of a part of a picture as "R G B", each 0-255.
mean_rgb() { convert "$1" -crop "$2" +repage -scale 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:; }

# --- The text screen at once, then the clock standing still while hidden --
start
win=$(window)
xdotool windowunmap --sync "$win"
sleep 3
grep -q "Init -" "$run/out.txt" || fail "no start-up log on the terminal"
grep -q "Init playloop" "$run/out.txt" && fail "the start-up log went on while the window was hidden"
echo "hidden for 3 s: the start-up log stood still at \"$(tail -n 1 "$run/out.txt")\""
xdotool windowmap --sync "$win"
# The banner's band: yellow letters on the PC's blue, once it is drawn again.
i=0
while :; do
    sleep 0.2
    shot "$run/text.png"
    band=$(mean_rgb "$run/text.png" 1200x20+16+4)
    set -- $band
    [ "$3" -gt 90 ] && [ "$3" -gt "$1" ] && break
    i=$((i + 1))
    [ $i -lt 25 ] || fail "the banner is not on blue ($band)"
done
echo "banner band colour: $band"
below=$(mean_rgb "$run/text.png" 600x200+600+700)
[ "$below" = "0 0 0" ] || fail "the text screen below the log is not black ($below)"
wait_for_output "Init playloop" 60
echo "shown again: the start-up log went on to its end"
[ -n "$keep" ] && cp "$run/text.png" "$keep/text-screen.png"

# --- F12: 1280 x 960 in the pictures folder, never replacing a file -------
sleep 3  # the title
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus "$win"
echo kept >"$HOME/pics/piledrop-0001.png"
xdotool key F12
sleep 0.5
xdotool key F12
i=0
until [ -f "$HOME/pics/piledrop-0003.png" ]; do
    i=$((i + 1))
    [ $i -lt 50 ] || fail "F12 saved no two pictures in the pictures folder: $(ls "$HOME/pics")"
    sleep 0.1
done
size=$(identify -format '%wx%h' "$HOME/pics/piledrop-0002.png")
[ "$size" = "1280x960" ] || fail "the screenshot is $size, not 1280x960"
[ "$(cat "$HOME/pics/piledrop-0001.png")" = kept ] || fail "a screenshot replaced an existing file"
grep -q "screenshot saved as $HOME/pics/piledrop-0002.png" "$run/err.txt" || fail "the terminal was not told where it went"
echo "F12: $size, piledrop-0002.png and piledrop-0003.png in the pictures folder beside an existing 0001"

# --- Focus lost during play: to the menu, as Esc does ------------------------
mkdir "$run/sim"
printf 'wait 400\nkey Enter\nwait 100\nkey Enter\nwait 150\nkey Esc\nwait 100\nshot %s/menu.png\n' "$run" >"$run/menu.script"
"$sim" --script "$run/menu.script" --dir "$run/sim" --data "$bin" >/dev/null 2>&1
[ -f "$run/menu.png" ] || fail "the simulator drew no menu"
xdotool key Return
sleep 1.5
xdotool key Return
sleep 2.5
xlogo -geometry 60x28+0+995 &
lpid=$!
i=0
until xdotool search --class xlogo >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -lt 100 ] || fail "xlogo did not open"; sleep 0.05
done
xdotool windowfocus --sync "$(xdotool search --class xlogo | head -n 1)"
sleep 1.5
shot "$run/away.png"
convert "$run/away.png" -filter Box -resize '320x200!' "$run/away_small.png"
difference=$(compare -metric RMSE "$run/away_small.png" "$run/menu.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/')
echo "focus lost in play: difference from the menu with CONTINUE GAME $difference"
awk -v d="$difference" 'BEGIN { exit !(d < 0.08) }' || fail "losing the focus during play did not go to the menu"
kill "$lpid"
lpid=

# --- The window's size remembered --------------------------------------------
xdotool windowsize --sync "$win" 960 720
sleep 0.5
stop
grep -q "^size = 960x720" "$XDG_CONFIG_HOME/piledrop/piledrop.ini" || fail "the size was not remembered: $(cat "$XDG_CONFIG_HOME/piledrop/piledrop.ini")"
start
geometry=$(xdotool getwindowgeometry "$(window)" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "960x720" ] || fail "the next start opened at $geometry, not 960x720"
stop
echo "size remembered: 960x720 in piledrop.ini, and the next window opened so"

# --- Integer scaling: whole multiples with black borders ---------------------
start --window 1000x800 --scale integer
sleep 6
shot "$run/integer.png"
box=$(convert "$run/integer.png" -fuzz 3% -trim -format '%wx%h' info:)
stop
echo "integer scaling in 1000x800: the title is $box"
[ "$box" = "960x800" ] || fail "integer scaling drew $box, not 3 x 4 blocks per pixel (960x800)"
[ -n "$keep" ] && cp "$run/integer.png" "$keep/integer-scale.png"

# --- An error with no terminal: the window keeps the message -----------------
mkdir "$run/alone"
cp "$game" "$run/alone/piledrop"
game="$run/alone/piledrop"
start
wait_for_output "Error #" 100
sleep 1.5
kill -0 "$gpid" 2>/dev/null || fail "the window did not stay with the error message"
grep -q "looked for its data files in" "$run/out.txt" || fail "the folders searched are not named"
shot "$run/error.png"
lit=$(convert "$run/error.png" -colorspace Gray -format '%[fx:mean]' info:)
awk -v b="$lit" 'BEGIN { exit !(b > 0.01) }' || fail "the window shows no text ($lit)"
xdotool key space
i=0
while kill -0 "$gpid" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 50 ] || fail "a key did not close the error window"; sleep 0.1
done
wait "$gpid"
status=$?
gpid=
[ "$status" -eq 1 ] || fail "the error ended with status $status, not 1"
echo "error with no terminal: $(grep "Error #" "$run/out.txt"); kept until a key, status 1"
echo "PASS"

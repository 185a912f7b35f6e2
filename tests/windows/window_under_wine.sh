#!/bin/sh
# The Windows game's window under Wine, on a virtual X server with a window
# manager (openbox): the window's options read from the roaming application
# data folder; the title, the menu and a new game started with keys, as the
# Linux simulator draws them; a setting changed, then the window closed by
# the window manager (Alt+F4): the game leaves through its own exit, status
# 0, and saves the setting in its game folder under the local application
# data folder, nothing in the folder it was started in. Then a terminate request
# ("taskkill" without /F) ends a second run the same way, and the requests
# to end that only a desktop sends are checked in the unit tests' program.
#
#   window_under_wine.sh WINE_RUNNER WINDOWS_BIN LINUX_BIN
# Exit 77 (skipped) when the Linux build or the X tools are not there.
set -u
wine=$1 winbin=$2 linbin=$3

. "$(dirname "$0")/../window/session.sh"
need_tools Xvfb openbox xdotool xwd xprop convert compare flock
[ -x "$linbin/piledrop-sim" ] || { echo "SKIP: no Linux build in $linbin to draw the screens"; exit 77; }
sim=$linbin/piledrop-sim bin=$linbin

# A Wine folder of its own beside the machine's one for the game's builds
# (the session gives the test a HOME of its own): Wine ties its desktop to
# the display of the first program that draws, and the other tests run
# without one. One window test at a time in it; its Wine ends with the test.
: "${PILEDROP_WINE_PREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/piledrop-windows/wine}"
WINEPREFIX=$PILEDROP_WINE_PREFIX-desktop
export WINEPREFIX
mkdir -p "$(dirname "$WINEPREFIX")"
exec 8>"$WINEPREFIX.lock"
flock 8
new_session wine-window
export LC_ALL=C.UTF-8
finish() {
    [ -n "${game_folder:-}" ] && rm -rf "$game_folder" "$options"
    [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
    gpid=
    /usr/lib/wine/wineserver -k >/dev/null 2>&1
    end_session
}
trap finish EXIT
start_desktop 1280x1024x24

# The game's folders as this Wine names them, on the Unix side; none of
# them is there before the game runs.
unix_folder() { "$wine" winepath.exe -u "$("$wine" cmd.exe /c echo "%$1%" | tr -d '\r')" 2>/dev/null | tr -d '\r'; }
local_data=$(unix_folder LOCALAPPDATA) roaming=$(unix_folder APPDATA)
[ -d "$local_data" ] && [ -d "$roaming" ] || fail "Wine gives no application data folders ($local_data, $roaming)"
game_folder=$local_data/piledrop options=$roaming/piledrop
rm -rf "$game_folder" "$options"
mkdir -p "$options"
printf '[window]\r\nsize = 1024x768\r\n' >"$options/piledrop.ini"

# Waits for what $1 says to end the game, through its own exit: status 0.
ends_the_game() {
    give_time 20
    while kill -0 "$gpid" 2>/dev/null; do
        in_time || fail "$1 did not end the game"
        sleep 0.1
    done
    end_status
    [ "$status" -eq 0 ] || fail "$1 ended the game with status $status, not 0"
    echo "$1: status 0"
}

game=$wine
start_game "$winbin/piledrop.exe"
wait_for_window
size=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$size" = 1024x768 ] || fail "the window is $size, not the 1024x768 of the options file"
echo "the options file was read: the window is $size"
focus_game
start_new_game
# The desktop as the player sees it (kept with PILEDROP_KEEP_RUN=1).
xwd -root -silent | convert xwd:- "$run/desktop.png"

# K changes the key set (from the arrow keys, 3, to the first, 0): the
# settings are saved at the exit.
xdotool key k
sleep 0.5
focus_game
xdotool key alt+F4
ends_the_game "closing the window by the window manager"
[ -f "$game_folder/PILEDROP.CFG" ] || fail "no PILEDROP.CFG in the game folder $game_folder"
[ "$(od -An -tu1 -j2 -N1 "$game_folder/PILEDROP.CFG" | tr -d ' ')" = 0 ] ||
    fail "the key set was not saved: $(od -An -tu1 "$game_folder/PILEDROP.CFG")"
[ -z "$(ls -A "$run/game")" ] || fail "the game wrote in the folder it was started in: $(ls -A "$run/game")"
echo "the settings are in the game folder under the local application data folder"

# A terminate request, as "taskkill" (without /F) sends one.
start_game "$winbin/piledrop.exe"
wait_for_window
wait_for_screen "the title again" "$run/title.png"
"$wine" taskkill.exe /im piledrop.exe >"$run/taskkill.txt" 2>&1
ends_the_game "a terminate request ($(tr -d '\r' <"$run/taskkill.txt"))"

# The session's end and a request to close, heard with a desktop there.
"$wine" "$winbin/piledrop_unit_tests.exe" --gtest_filter='WindowsQuitRequests.*' >"$run/quit.txt" 2>&1 ||
    fail "the quit requests: $(cat "$run/quit.txt")"
grep -q '^\[  PASSED  \] 1 test' "$run/quit.txt" || fail "the quit requests did not run: $(cat "$run/quit.txt")"
echo "the session's end and a request to close set the quit flag"
echo "PASS"

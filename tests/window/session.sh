# Sourced by the window tests: what each of them does before and around the
# game under Xvfb.
#   need_tools TOOL...   exits 77 (skipped) when one is not installed
#   new_session NAME     makes $run, a folder removed at the end with the
#                        game and the X server; fail MESSAGE ends the test
#   start_game           the game in $run/game, its output in $run; $gpid
#   wait_for_window      until the game's window is there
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
    mkdir "$run/game"
    xpid=
    gpid=
    trap end_session EXIT
}

end_session() {
    [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$run"
}

fail() {
    echo "FAIL: $*"
    [ -f "$run/err.txt" ] && sed 's/^/  game stderr: /' "$run/err.txt" | grep -v ALSA
    exit 1
}

start_game() {
    (cd "$run/game" && exec "$game" >"$run/out.txt" 2>"$run/err.txt") &
    gpid=$!
}

wait_for_window() {
    tries=0
    until xdotool search --name "^PILEDROP v1.0$" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -lt 300 ] || fail "no window titled PILEDROP v1.0"
        kill -0 "$gpid" 2>/dev/null || fail "the game ended before its window opened"
        sleep 0.1
    done
}

. "$(dirname "$0")/../../tools/start-xvfb.sh"

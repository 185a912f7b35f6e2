# Sourced by the scripts that run the game under a virtual X server:
# start_xvfb SCREEN LOGDIR starts Xvfb on a display number nobody uses (Xvfb
# picks it and tells it on a descriptor), sets DISPLAY and xpid, and waits
# until the server answers. Returns 1 when it does not start. -noreset: the
# server would otherwise start over when its last client (the check here)
# leaves, and refuse whoever connects in that moment.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -br -nolisten tcp -noreset 3>"$2/display" >"$2/xvfb.log" 2>&1 &
    xpid=$!
    tries=0
    until [ -s "$2/display" ]; do
        tries=$((tries + 1)); [ $tries -lt 100 ] || return 1
        sleep 0.1
    done
    DISPLAY=":$(head -n 1 "$2/display")"
    export DISPLAY
    tries=0
    until xdotool getmouselocation >/dev/null 2>&1; do
        tries=$((tries + 1)); [ $tries -lt 100 ] || return 1
        sleep 0.1
    done
}

#!/usr/bin/env bash
# The game's performance figures, measured side by side in one run and
# printed as one table: processor time of the window on the title, the idle
# menu, a help page and in play (a piece falling, no keys), and of the X
# server on the menu; frames presented a second on the menu; key-to-screen
# latency in play; resident memory and window-open-to-first-frame; the
# simulator's speed; the browser's main thread, the page's workers, its GPU
# process and all its processes in play and on the menu; and, as
# yardsticks, a bare window that only changes a help page's worth of pixels
# at every retrace, one that changes the menu's worth in one block, one that
# changes exactly the pixels the game's menu changes (taken from this
# build's game at the start of the run), and bare pages that only wake at
# every retrace, hand colours to a drawing worker, ask for every displayed
# frame, or leave it all to a drawing worker that wakes itself. And the
# game on the idle menu with the window that changes exactly its pixels
# at the same moment, each in an X server of its own, over the same span.
# A benchmark, not a test: nothing here passes or fails.
#
# usage: tools/bench.sh [--vs OTHER_BUILD] [--runs N] [--span SECONDS]
#                       [--web DIR] [--vs-web DIR] [--no-web] [--no-window]
#   --vs OTHER_BUILD  a second build (its bin/piledrop, bin/piledrop-sim and
#                     data files) measured in turn with this one, A B A B ...
#   --runs N          rounds of each measurement (default 3); medians are
#                     shown, with the lowest and highest in brackets
#   --span SECONDS    length of each processor-time measurement (default 10)
#   --web, --vs-web   the browser builds (default: build-web/bin beside each
#                     build folder); --no-web leaves the browser out
# The window runs in a virtual X server at 1280 x 960, the game alone in it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

build=$here/build
other=
runs=3
span=10
web=
otherWeb=
doWeb=1
doWindow=1
while [ $# -gt 0 ]; do
    case $1 in
        --vs) other=$(cd "$2" && pwd); shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --span) span=$2; shift 2 ;;
        --web) web=$2; shift 2 ;;
        --vs-web) otherWeb=$2; shift 2 ;;
        --no-web) doWeb=0; shift ;;
        --no-window) doWindow=0; shift ;;
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        *) echo "bench: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -n "$web" ] || web=$(dirname "$build")/build-web/bin
[ -n "$other" ] && [ -z "$otherWeb" ] && otherWeb=$(dirname "$other")/build-web/bin

# The helpers come from this build: the present log, the key presser and
# the bare window.
cmake --build "$build" --target piledrop-bench-presents piledrop-bench-mask piledrop-bench-keys piledrop-bench-bare piledrop-sim \
    piledrop piledrop_data \
    -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null  # at most 8 jobs: the machine is shared
shim=$build/bench/piledrop-bench-presents.so
maskShim=$build/bench/piledrop-bench-mask.so
keys=$build/bench/piledrop-bench-keys
bare=$build/bench/piledrop-bench-bare
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "bench: $tool is not installed (tools/install-deps.sh)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/piledrop-bench.XXXXXX")
xpid=
gpid=
ypid=   # the yardstick beside the game at the same moment, and its X server
yxpid=
cleanup() {
    [ -n "$gpid" ] && kill -KILL "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    [ -n "$ypid" ] && kill -KILL "$ypid" 2>/dev/null || true
    [ -n "$yxpid" ] && kill "$yxpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
. "$here/tools/start-xvfb.sh"

hz=$(getconf CLK_TCK)
periodNs=14268129  # one retrace period: 800 x 449 dots at 25.175 MHz

# record SIDE NAME VALUE: one figure of one round; lines SIDE NAME: how
# many rounds have one.
record() { echo "$3" >>"$work/$1.$2"; }
lines() { if [ -f "$work/$1.$2" ]; then wc -l <"$work/$1.$2"; else echo 0; fi; }
# Processor time of a process so far, in nanoseconds: the scheduler's own
# count for each of its threads, to the nanosecond (the kernel's user and
# system time count whole ticks of 10 ms, a tenth of a percent of a 10 s
# span); the ticks where the scheduler does not tell. A thread that ends
# within a span leaves its time out. Nothing when the process has ended.
cpuNs() {
    if [ -r "/proc/$1/schedstat" ]; then
        cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { if (NR) printf "%.0f", s }'
    else
        awk -v hz="$hz" '{ printf "%.0f", ($14 + $15) * 1e9 / hz }' "/proc/$1/stat" 2>/dev/null || true
    fi
}
nowS() { date +%s.%N; }
# pairNs PID PID: both processes' processor time in nanoseconds and the
# clock, "a b seconds", from one reading, so that two processes measured
# side by side are measured over the same span. Nothing when either has
# ended.
pairNs() {
    local t a b
    t=$(nowS)
    if [ -r "/proc/$1/schedstat" ]; then
        { cat "/proc/$1"/task/*/schedstat; echo; cat "/proc/$2"/task/*/schedstat; } 2>/dev/null | awk -v t="$t" '
            NF == 0 { second = 1; next }
            { if (second) { b += $1; nb++ } else { a += $1; na++ } }
            END { if (na && nb) printf "%.0f %.0f %s", a, b, t }'
    else
        a=$(cpuNs "$1"); b=$(cpuNs "$2")
        if [ -n "$a" ] && [ -n "$b" ]; then echo "$a $b $t"; fi
    fi
}
percent() { awk -v a="$1" -v b="$2" -v t0="$3" -v t1="$4" 'BEGIN { printf "%.2f", 100 * (b - a) / 1e9 / (t1 - t0) }'; }
# The present log as text: the file is sized in advance, and what is not
# written yet reads as zero bytes (tools/bench/present_log.cpp).
logText() { tr -d '\000' <"$1"; }
logLines() { logText "$1" | wc -l; }
# endSession SIGNAL: the session's program ended with SIGNAL, then its X server.
endSession() {
    kill -"$1" "$gpid" 2>/dev/null || true; wait "$gpid" 2>/dev/null || true; gpid=
    kill "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; xpid=
}
# awaitWindow TITLE: until a window of that title shows, or a minute has
# passed (a program that failed to start ends the session, not the run).
awaitWindow() {
    timeout 60 xdotool search --sync --name "^$1\$" >/dev/null 2>&1 && return 0
    echo "bench: no window \"$1\" came up" >&2
    endSession KILL
    return 1
}

# One session of the window: title, menu, help page, play, keys.
windowSession() {
    local side=$1 bin=$2 run log
    run=$(mktemp -d "$work/window.XXXXXX")
    log=$run/presents.log
    start_xvfb 1280x960x24 "$run" || { echo "bench: the X server did not start" >&2; return 1; }
    mkdir "$run/game"
    # A home of its own: the player's options, scores and settings are not touched.
    (cd "$run/game" && HOME=$run/game XDG_CONFIG_HOME=$run/game/.config XDG_DATA_HOME=$run/game/.local/share \
        LD_PRELOAD=$shim PILEDROP_BENCH_LOG=$log exec "$bin/piledrop" >/dev/null 2>"$run/err.txt") &
    gpid=$!
    awaitWindow "PILEDROP v1.0" || return 0
    sleep 9  # the start-up log on the text screen, then the title fades in

    # measure NAME: processor time of the game over the span, and of the X
    # server and the frames presented on the menu. A game that ended (it
    # was killed, or failed) ends the session: what it said is shown, and
    # the other rounds go on.
    measure() {
        local a b xa xb t0 t1 l0 l1
        l0=$(logLines "$log"); a=$(cpuNs "$gpid"); xa=$(cpuNs "$xpid"); t0=$(nowS)
        sleep "$span"
        l1=$(logLines "$log"); b=$(cpuNs "$gpid"); xb=$(cpuNs "$xpid"); t1=$(nowS)
        if [ -z "$a" ] || [ -z "$b" ]; then
            local status=0
            wait "$gpid" 2>/dev/null || status=$?
            echo "bench: the game ended during the $1 figure (status $status); round left out:" >&2
            tail -n 5 "$run/err.txt" | sed 's/^/  /' >&2
            gpid=
            endSession KILL
            return 1
        fi
        record "$side" "cpu-$1" "$(percent "$a" "$b" "$t0" "$t1")"
        if [ "$1" = menu ]; then
            record "$side" x-menu "$(percent "$xa" "$xb" "$t0" "$t1")"
            # Frames a second: the presents of the span over the time from
            # its first to its last.
            record "$side" fps-menu "$(logText "$log" | sed -n "$((l0 + 1)),${l1}p" | awk -v pid="$gpid" '
                $1 == "P" && $2 == pid { if (!n++) first = $3; last = $3 }
                END { if (n > 1) printf "%.2f", (n - 1) / ((last - first) / 1e9) }')"
        fi
    }
    measure title || return 0
    xdotool key Return; sleep 3
    record "$side" rss "$(awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$gpid/status")"
    measure menu || return 0
    xdotool key F1; sleep 2
    measure help || return 0
    xdotool key Escape; sleep 2
    xdotool key Return; sleep 3  # START NEW GAME
    measure play || return 0

    # Keys in play: Left and Right in turn; the time from each press to the
    # first frame presented after it. A press that changes nothing (the
    # piece landing) is left out.
    "$keys" 40 150 350 Left Right >"$run/keys.txt"
    sleep 0.2
    logText "$log" >"$run/presents.txt"
    awk -v pid="$gpid" -v period="$periodNs" '
        FNR == NR { if ($1 == "P" && $2 == pid) shown[++n] = $3; next }
        $1 == "K" {
            while (i < n && shown[i + 1] <= $2) ++i
            if (i < n && shown[i + 1] - $2 <= 3 * period) print (shown[i + 1] - $2) / period
        }' "$run/presents.txt" "$run/keys.txt" | sort -n >"$run/latency.txt"
    record "$side" key-mean "$(awk '{ s += $1 } END { if (NR) printf "%.2f", s / NR }' "$run/latency.txt")"
    record "$side" key-p90 "$(awk '{ v[NR] = $1 } END { if (NR) printf "%.2f", v[int(NR * 0.9 + 0.999)] }' "$run/latency.txt")"
    record "$side" key-count "$(wc -l <"$run/latency.txt")"

    # From the program's start, and from the window's making, to the end
    # of its first present.
    record "$side" start-frame "$(awk -v pid="$gpid" '
        $2 == pid && $1 == "S" && !s { s = $3 }
        $2 == pid && $1 == "P" && s && !p { p = $3 }
        END { if (s && p) printf "%.1f", (p - s) / 1e6 }' "$run/presents.txt")"
    record "$side" first-frame "$(awk -v pid="$gpid" '
        $2 == pid && $1 == "W" && !w { w = $3 }
        $2 == pid && $1 == "P" && w && !p { p = $3 }
        END { if (w && p) printf "%.1f", (p - w) / 1e6 }' "$run/presents.txt")"

    endSession TERM
}

# maskSession BIN MASK: the window pixels the game's menu changes at every
# retrace, taken from that build's game once at the start of the run
# (tools/bench/change_mask.cpp loaded into it): MASK, with the counts in
# MASK.txt. This build's ($work/menu-mask) serves both sides' same-pixels
# yardstick in turn, as what the menu shows is the same in both; each
# build's own is its yardstick at the same moment.
maskSession() {
    local bin=$1 mask=$2 run
    run=$(mktemp -d "$work/mask.XXXXXX")
    start_xvfb 1280x960x24 "$run" || { echo "bench: the X server did not start" >&2; return 1; }
    mkdir "$run/game"
    (cd "$run/game" && HOME=$run/game XDG_CONFIG_HOME=$run/game/.config XDG_DATA_HOME=$run/game/.local/share \
        LD_PRELOAD=$maskShim PILEDROP_BENCH_MASK=$mask exec "$bin/piledrop" >/dev/null 2>"$run/err.txt") &
    gpid=$!
    awaitWindow "PILEDROP v1.0" || return 0
    sleep 9
    xdotool key Return; sleep 3
    : >"$mask.start"
    local tries=0
    until [ -f "$mask" ] || [ $tries -ge 100 ]; do tries=$((tries + 1)); sleep 0.1; done
    [ -f "$mask" ] || echo "bench: the menu's changes were not taken from $bin; its yardstick is left out" >&2
    endSession TERM
}

# The yardsticks: the bare window (tools/bench/bare_window.cpp) alone in an
# X server of its own, as the game is, over the same span, changing at
# every retrace one block of WIDTH x HEIGHT pixels, or the pixels of the
# menu's mask. It does only what any window must to change those pixels
# each time: on a help page about 17,000 window pixels change, on the menu
# about 122,000 (as scattered letters, dearer than one block); the mask's
# are sent as one box for each line of text, which costs the window no more
# than the game's own rectangles or one box around all, and the X server
# least.
bareSession() {
    local side=$1 name=$2 run a b t0 t1
    shift 2
    run=$(mktemp -d "$work/bare.XXXXXX")
    start_xvfb 1280x960x24 "$run" || { echo "bench: the X server did not start" >&2; return 1; }
    "$bare" "$@" >/dev/null 2>&1 &
    gpid=$!
    awaitWindow "piledrop bench bare window" || return 0
    sleep 2
    a=$(cpuNs "$gpid"); t0=$(nowS)
    sleep "$span"
    b=$(cpuNs "$gpid"); t1=$(nowS)
    [ -n "$a" ] && [ -n "$b" ] && record "$side" "$name" "$(percent "$a" "$b" "$t0" "$t1")"
    endSession TERM
}

# pairSession SIDE BIN MASK: the game on the idle menu and the bare window
# changing exactly the pixels of MASK (that build's menu's), each alone in
# an X server of its own, started together and measured over the same span
# from the same readings: the machine's load then weighs on both alike,
# where the rounds above take them some seconds apart.
pairSession() {
    local side=$1 bin=$2 mask=$3 run ydisplay a b g0 y0 t0 g1 y1 t1
    run=$(mktemp -d "$work/pair.XXXXXX")
    mkdir "$run/x-game" "$run/x-bare" "$run/game"
    start_xvfb 1280x960x24 "$run/x-bare" || { echo "bench: the X server did not start" >&2; yxpid=$xpid; endPair; return 0; }
    yxpid=$xpid; xpid=; ydisplay=$DISPLAY
    start_xvfb 1280x960x24 "$run/x-game" || { echo "bench: the X server did not start" >&2; endPair; return 0; }
    DISPLAY=$ydisplay "$bare" --mask "$mask" lines >/dev/null 2>"$run/bare-err.txt" &
    ypid=$!
    (cd "$run/game" && HOME=$run/game XDG_CONFIG_HOME=$run/game/.config XDG_DATA_HOME=$run/game/.local/share \
        exec "$bin/piledrop" >/dev/null 2>"$run/err.txt") &
    gpid=$!
    if ! DISPLAY=$ydisplay timeout 60 xdotool search --sync --name "^piledrop bench bare window\$" >/dev/null 2>&1; then
        echo "bench: no window \"piledrop bench bare window\" came up" >&2
        endPair
        return 0
    fi
    awaitWindow "PILEDROP v1.0" || { endPair; return 0; }
    sleep 9  # the start-up log on the text screen, then the title fades in
    xdotool key Return; sleep 3
    read -r g0 y0 t0 <<<"$(pairNs "$gpid" "$ypid")"
    sleep "$span"
    read -r g1 y1 t1 <<<"$(pairNs "$gpid" "$ypid")"
    if [ -z "$t0" ] || [ -z "$t1" ]; then
        echo "bench: the game or its yardstick ended during the figure at the same moment; round left out:" >&2
        tail -n 5 "$run/err.txt" "$run/bare-err.txt" 2>/dev/null | sed 's/^/  /' >&2
        endPair
        return 0
    fi
    a=$(percent "$g0" "$g1" "$t0" "$t1"); b=$(percent "$y0" "$y1" "$t0" "$t1")
    record "$side" pair-menu "$a"
    record "$side" pair-same "$b"
    record "$side" pair-ratio "$(awk -v m="$a" -v y="$b" 'BEGIN { if (y > 0) printf "%.2f", m / y }')"
    endPair
}
# endPair: the game and its X server, then the yardstick and its own.
endPair() {
    endSession TERM
    [ -n "$ypid" ] && { kill "$ypid" 2>/dev/null || true; wait "$ypid" 2>/dev/null || true; }
    [ -n "$yxpid" ] && { kill "$yxpid" 2>/dev/null || true; wait "$yxpid" 2>/dev/null || true; }
    ypid=; yxpid=
}

# The simulator: virtual seconds per second of real time over the part of a
# script after its start (the same start run alone is taken off).
simScripts() {
    local start="wait 400
key Enter
wait 100
key Enter
wait 200"
    printf '%s\nstate %s/end.json\n' "$start" "$work" >"$work/start.script"
    # Ten games of hard drops, one a second, each played out to the top ten
    # and back to the menu.
    {
        printf 'wait 400\nkey Enter\nwait 100\n'
        for g in $(seq 10); do
            printf 'key Enter\nwait 200\n'
            for d in $(seq 14); do printf 'key Space\nwait 70\n'; done
            printf 'key Enter\nwait 100\ntype BENCH\nkey Enter\nwait 100\nkey Enter\nwait 100\n'
        done
        printf 'state %s/end.json\n' "$work"
    } >"$work/hard-drops.script"
    # The first piece falling, 21 seconds (it lands after 22.7).
    printf '%s\nwait 1500\nstate %s/end.json\n' "$start" "$work" >"$work/falling.script"
}

simRun() {  # simRun BIN SCRIPT: prints "frames nanoseconds"
    local dir t0 t1
    dir=$(mktemp -d "$work/sim.XXXXXX")
    t0=$(date +%s%N)
    "$1/piledrop-sim" --script "$work/$2.script" --dir "$dir" --data "$1" >/dev/null 2>&1 || true
    t1=$(date +%s%N)
    rm -rf "$dir"
    echo "$(grep '"frames"' "$work/end.json" | tr -dc 0-9) $((t1 - t0))"
}

simSession() {
    local side=$1 bin=$2 s f0 n0 f n
    for s in hard-drops falling; do
        # Five runs of each, the fastest of the start and of the whole.
        n0=; n=
        for _ in 1 2 3 4 5; do
            read -r f0 t <<<"$(simRun "$bin" start)"; [ -z "$n0" ] || [ "$t" -lt "$n0" ] && n0=$t
            read -r f t <<<"$(simRun "$bin" "$s")"; [ -z "$n" ] || [ "$t" -lt "$n" ] && n=$t
        done
        record "$side" "sim-$s" "$(awk -v f="$f" -v f0="$f0" -v n="$n" -v n0="$n0" \
            'BEGIN { printf "%.0f", (f - f0) / 70.086 / ((n - n0) / 1e9) }')"
    done
}

# One figure (name=value) of measure.mjs's last line.
webFigure() { echo "$1" | sed -n "s/.* $2=\([0-9.]*\).*/\1/p"; }
webSession() {
    local side=$1 dir=$2 out f
    [ -f "$dir/piledrop.html" ] || return 0
    # The page as players get it, then with WebGL2 asked for (drawn here by
    # the processor; a build without the setting draws as it always does).
    out=$(node "$here/tests/web/measure.mjs" "$dir" 2>/dev/null | grep '^figures ' || true)
    if [ -n "$out" ]; then
        for f in play menu gpuplay gpumenu threadplay threadmenu workerplay workermenu allplay allmenu; do
            record "$side" "web-$f" "$(webFigure "$out" $f)"
        done
    fi
    out=$(node "$here/tests/web/measure.mjs" "$dir" '?drawing=webgl2' 2>/dev/null | grep '^figures ' || true)
    if [ -n "$out" ]; then
        record "$side" webgl-menu "$(webFigure "$out" menu)"
        record "$side" webgl-gpu-menu "$(webFigure "$out" gpumenu)"
    fi
    # The browser's yardsticks (tests/web/bare-page), the same on both sides.
    out=$(node "$here/tests/web/measure.mjs" --bare 2>/dev/null | grep '^figures ' || true)
    if [ -n "$out" ]; then
        local v
        for v in timer colours frames offmain; do
            record "$side" "web-bare-$v" "$(webFigure "$out" $v)"
            record "$side" "web-bare-gpu-$v" "$(webFigure "$out" gpu$v)"
            record "$side" "web-bare-worker-$v" "$(webFigure "$out" worker$v)"
        done
    fi
}

if [ "$doWeb" = 1 ] && [ ! -d "$here/tests/web/node_modules/playwright-core" ]; then
    (cd "$here/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) || doWeb=0
fi
command -v node >/dev/null 2>&1 || doWeb=0

simScripts
if [ "$doWindow" = 1 ]; then
    maskSession "$build/bin" "$work/menu-mask"
    [ -n "$other" ] && maskSession "$other/bin" "$work/B.menu-mask"
fi
sides=A
[ -n "$other" ] && sides="A B"
for round in $(seq "$runs"); do
    for side in $sides; do
        bin=$build/bin; webDir=$web
        [ "$side" = B ] && { bin=$other/bin; webDir=$otherWeb; }
        echo "bench: round $round of $runs, $( [ "$side" = A ] && echo "$build" || echo "$other" )" >&2
        menusBefore=$(lines "$side" cpu-menu)
        [ "$doWindow" = 1 ] && windowSession "$side" "$bin"
        [ "$doWindow" = 1 ] && bareSession "$side" bare-help 170 100
        [ "$doWindow" = 1 ] && bareSession "$side" bare-menu 1040 117
        if [ "$doWindow" = 1 ] && [ -f "$work/menu-mask" ]; then
            sameBefore=$(lines "$side" bare-same)
            bareSession "$side" bare-same --mask "$work/menu-mask" lines
            # The menu over its yardstick, both of this round.
            if [ "$(lines "$side" bare-same)" -gt "$sameBefore" ] && [ "$(lines "$side" cpu-menu)" -gt "$menusBefore" ]; then
                record "$side" menu-over-same "$(awk -v m="$(tail -n 1 "$work/$side.cpu-menu")" \
                    -v y="$(tail -n 1 "$work/$side.bare-same")" 'BEGIN { if (y > 0) printf "%.2f", m / y }')"
            fi
        fi
        if [ "$doWindow" = 1 ]; then
            ownMask=$work/menu-mask
            [ "$side" = B ] && ownMask=$work/B.menu-mask
            [ -f "$ownMask" ] && pairSession "$side" "$bin" "$ownMask"
        fi
        simSession "$side" "$bin"
        [ "$doWeb" = 1 ] && webSession "$side" "$webDir"
    done
done

# The table: the median of the rounds, with the lowest and highest.
cell() {
    [ -s "$work/$1.$2" ] || { echo "-"; return; }
    sort -n "$work/$1.$2" | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        if (NR == 1) printf "%g", m; else printf "%g (%g-%g)", m, v[1], v[NR] }'
}
median() { [ -s "$work/$1.$2" ] && sort -n "$work/$1.$2" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
row() {
    local name=$1 what=$2 a b ratio=
    a=$(cell A "$name")
    if [ -n "$other" ]; then
        b=$(cell B "$name")
        if [ "$(median A "$name")" ] && [ "$(median B "$name")" ]; then
            ratio=$(awk -v a="$(median A "$name")" -v b="$(median B "$name")" 'BEGIN { if (b != 0) printf "%.2f", a / b }')
        fi
        printf '| %s | %s | %s | %s |\n' "$what" "$a" "$b" "$ratio"
    else
        printf '| %s | %s |\n' "$what" "$a"
    fi
}
echo
echo "Medians of $runs rounds (lowest-highest); processor time in % of one core over $span s."
if [ -n "$other" ]; then
    echo "| Figure | this build | --vs build | this / --vs |"
    echo "|---|---|---|---|"
else
    echo "| Figure | this build |"
    echo "|---|---|"
fi
row cpu-title "Window on the title, CPU %"
row cpu-menu "Window on the idle menu, CPU %"
row x-menu "X server while the menu shows, CPU %"
row cpu-help "Window on a help page, CPU %"
row cpu-play "Window in play (a piece falling), CPU %"
row bare-help "Yardstick: a bare window changing 17,000 pixels (a help page's worth) at every retrace, CPU %"
row bare-menu "Yardstick: a bare window changing 122,000 pixels (the menu's worth) at every retrace, CPU %"
# maskCount MASK: the pixels in a mask, with commas.
maskCount() { awk '$1 == "mask" { n = $2; while (n ~ /[0-9][0-9][0-9][0-9]/) sub(/[0-9][0-9][0-9]($|,)/, ",&", n); print n }' "$1.txt"; }
if [ -f "$work/menu-mask.txt" ]; then
    maskPixels=$(maskCount "$work/menu-mask")
    row bare-same "Yardstick: a bare window changing exactly the $maskPixels window pixels the menu changes, at every retrace, CPU %"
    row menu-over-same "Window on the idle menu over that yardstick, same round"
fi
row pair-menu "Window on the idle menu, with the same-pixels yardstick at the same moment, CPU %"
row pair-same "That yardstick at the same moment, CPU %"
row pair-ratio "Menu over that yardstick at the same moment"
row fps-menu "Frames presented a second on the menu"
row key-mean "Key to screen in play, mean (retrace periods)"
row key-p90 "Key to screen in play, 90th percentile (retrace periods)"
row key-count "Key presses timed in each round"
row rss "Resident memory on the menu, MB"
row first-frame "Window making to its first frame, ms"
row start-frame "Program start to its first frame, ms"
row sim-hard-drops "Simulator, ten games of hard drops (x real time)"
row sim-falling "Simulator, a piece falling (x real time)"
row web-play "Browser main thread in play, % of 10 s"
row web-menu "Browser main thread on the idle menu, % of 10 s"
row web-threadplay "Browser main thread in play, all its processor time, %"
row web-threadmenu "Browser main thread on the idle menu, all its processor time, %"
row web-workerplay "Browser page's workers in play (the program's; before, the painter's), %"
row web-workermenu "Browser page's workers on the idle menu, %"
row web-gpuplay "Browser GPU process in play, % of 10 s"
row web-gpumenu "Browser GPU process on the idle menu, % of 10 s"
row web-allplay "Browser, all its processes, in play, %"
row web-allmenu "Browser, all its processes, on the idle menu, %"
row webgl-menu "Browser main thread on the idle menu with ?drawing=webgl2, % of 10 s"
row webgl-gpu-menu "Browser GPU process on the idle menu with ?drawing=webgl2, % of 10 s"
row web-bare-timer "Yardstick: a bare page waking at every retrace, main thread %"
row web-bare-colours "Yardstick: a bare page handing 256 colours to a drawing worker at every retrace, main thread %"
row web-bare-gpu-colours "Yardstick: the same, GPU process %"
row web-bare-frames "Yardstick: a bare page asking for every displayed frame, drawing nothing, main thread %"
row web-bare-offmain "Yardstick: a bare page whose drawing worker wakes at every retrace itself, main thread %"
row web-bare-worker-offmain "Yardstick: the same, its worker %"
row web-bare-gpu-offmain "Yardstick: the same, GPU process %"
# Each build's menu at the same moment is paired with its own menu's
# pixels; say so where the two builds' differ.
if [ -f "$work/menu-mask" ] && [ -f "$work/B.menu-mask.txt" ]; then
    if cmp -s "$work/menu-mask" "$work/B.menu-mask"; then
        echo "Both builds' menus change the same window pixels."
    else
        echo "The --vs build's menu changes $(maskCount "$work/B.menu-mask") window pixels, this build's $(maskCount "$work/menu-mask"):" \
            "at the same moment each is paired with a yardstick changing its own."
    fi
fi

#!/usr/bin/env bash
# Makes the pictures in docs/screenshots by playing the game in the simulator
# over the data files that the build draws.
#
#   tools/make-screenshots.sh            builds in ./build, then takes the pictures
#   tools/make-screenshots.sh BUILD_DIR  uses an existing build folder as it is
#
# Each picture comes from a short keystroke script below. A script writes its
# picture with "shot OUT/NAME.png"; OUT/ becomes the output folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -ge 1 ]; then
    build="$(cd "$1" && pwd)"
else
    build="$root/build"
    cmake -S "$root" -B "$build" >/dev/null
    cmake --build "$build" -j"$(nproc)" --target piledrop-sim piledrop_data
fi
sim="$build/bin/piledrop-sim"
data="$build/bin"
for needed in "$sim" "$data/PTITLE.PCX" "$data/QOL20M.PCX" "$data/FONTS16.PCX" "$data/PILEDROP.FNT"; do
    [ -e "$needed" ] || { echo "make-screenshots: $needed is missing; build first" >&2; exit 1; }
done

out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shoot NAME: runs the script on standard input in a fresh game folder at a
# fixed clock (so the pieces are always the same), then copies its pictures.
shoot() {
    local name="$1" status=0
    mkdir -p "$work/$name/run" "$work/$name/shots"
    sed "s|OUT/|$work/$name/shots/|g" > "$work/$name/script"
    "$sim" --script "$work/$name/script" --dir "$work/$name/run" --data "$data" \
        --clock 1000000 --max-seconds 3600 >"$work/$name/stdout" 2>"$work/$name/stderr" || status=$?
    # 3: the script ran to its end; 0: the game was left from the menu.
    if [ "$status" -ne 3 ] && [ "$status" -ne 0 ]; then
        echo "make-screenshots: $name ended with status $status" >&2
        cat "$work/$name/stderr" >&2
        exit 1
    fi
    for picture in "$work/$name/shots"/*.png; do
        [ -e "$picture" ] || { echo "make-screenshots: $name made no picture" >&2; exit 1; }
        cp "$picture" "$out/"
        echo "wrote docs/screenshots/$(basename "$picture")"
    done
}

# --- The title, the main menu and a game in play -----------------------------
shoot title-menu-play <<'SCRIPT'
# Start-up shows its log for a few seconds, then the title fades in.
wait 400
shot OUT/title.png
key Enter
# The title fades out (and would take a key typed meanwhile).
wait 100
shot OUT/menu.png
key Enter
wait 200
# A few pieces: moved about and dropped, so the well has a pile.
key Left x4
key Space
wait 80
key Right x3
key Space
wait 80
key Down
key Left x2
key Space
wait 80
key Right
key Space
wait 80
key Down
key Right x4
key Space
wait 80
key Left
key Space
wait 80
key Down
key Left x3
key Space
wait 80
key Right x2
wait 30
shot OUT/play.png
SCRIPT

# --- The screens around play -------------------------------------------------
# The help pages, the top ten and the name entry add their scripts here, one
# "shoot NAME <<'SCRIPT' ... SCRIPT" block each.

# --- Help, name entry and top ten (the screens around play) ------------------
shoot help <<'SCRIPT'
wait 400
key Enter
wait 100
key F1
idle
shot OUT/help.png
key Right x3
idle
shot OUT/help-keys.png
SCRIPT

# A top ten with low places, so that a short game without a cleared row
# (score 0) still reaches it: five hard drops pile the blocks to the top.
seed="$work/name-entry/run"
mkdir -p "$seed"
for name in "Pebble Stackwright" "Captain Linefall" "Dottie Fourblock" "Rowan Tumbledown" \
            "Kip Megabomb" "Nell Missilebright" "Bram Pileworth" "Tess Rotator" \
            "Ozzy Dropsmith" "Wren Welldigger"; do
    printf '%s' "$name"
    printf '%*s' $((28 - ${#name})) '' | tr ' ' '.'
    printf '\r\r'
done > "$seed/PILEDROP.HI1"
{ printf '$'; printf '%27s' '' | tr ' ' '.'; printf '\r\r'; } >> "$seed/PILEDROP.HI1"
# 5000 4000 3000 2500 2000 1500 1000 0 0 0, and 0 in the spill slot; 4 bytes each, low byte first
printf '\x88\x13\0\0\xa0\x0f\0\0\xb8\x0b\0\0\xc4\x09\0\0\xd0\x07\0\0\xdc\x05\0\0\xe8\x03\0\0' \
    > "$seed/PILEDROP.HI2"
printf '\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' >> "$seed/PILEDROP.HI2"
shoot name-entry <<'SCRIPT'
wait 400
key Enter
wait 100
key Enter
wait 200
key Space
wait 60
key Space
wait 60
key Space
wait 60
key Space
wait 60
key Space
idle
key Enter
idle
type Alex Example
wait 10
shot OUT/name-entry.png
key Enter
idle
shot OUT/top-ten.png
SCRIPT

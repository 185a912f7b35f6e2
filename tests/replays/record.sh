#!/bin/sh
# Records anew the games played by the simulator's scripts here (a change
# to how the game plays means they must be): each NAME.script, at the clock
# its first line names, into NAME.pdr, with NAME.result, the simulator's
# report of its playback, beside it. The games recorded in the window and
# the page (window_*.pdr, page_*.pdr) are played again by hand there.
#   tests/replays/record.sh BUILD_BIN_FOLDER
set -eu
bin=${1:?usage: record.sh BUILD_BIN_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/piledrop-record.XXXXXX")
trap 'rm -rf "$work"' EXIT
for script in "$here"/*.script; do
    name=$(basename "$script" .script)
    clock=$(sed -n '1s/.*--clock \([0-9]*\).*/\1/p' "$script")
    rm -rf "$work/run" && mkdir "$work/run"
    "$bin/piledrop-sim" --script "$script" --dir "$work/run" --data "$bin" --clock "$clock" \
        --record "$here/$name.pdr" >/dev/null || true
done
for replay in "$here"/*.pdr; do
    name=$(basename "$replay" .pdr)
    rm -rf "$work/run" && mkdir "$work/run"
    (cd "$here" && "$bin/piledrop-sim" --replay "$name.pdr" --dir "$work/run" --data "$bin" >"$name.result") || true
    echo "$name: $(grep '^result:' "$here/$name.result")"
done

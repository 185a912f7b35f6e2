#!/bin/sh
# The simulator built for Windows, run under Wine, against the Linux build's
# on every script of tests/sim: the same standard output byte for byte, the
# same exit status, state, screenshot, sound and saved files. Each Windows
# run works in a folder whose name is outside every ANSI code page, is given
# its script as a Windows path with a drive letter, and plays each script
# twice in the same folder, so that the second save replaces the first; a
# leftover of an interrupted save is planted first and must be gone after.
#
#   sim_same_as_linux.sh WINE_RUNNER WINDOWS_BIN LINUX_BIN SCRIPTS_DIR
# Exit 77 (skipped) when the Linux build is not there to compare with.
set -u
wine=$1 winbin=$2 linbin=$3 scripts=$4
[ -x "$linbin/piledrop-sim" ] || { echo "no Linux build in $linbin to compare with"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/piledrop-wine-sim.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Wine turns the command line into wide characters by the locale.
export LC_ALL=C.UTF-8

# A Unix path as Windows names it in Wine: the Z: drive is the root.
windows_path() { printf 'Z:%s' "$1" | tr '/' '\\'; }

run_one() {
    side=$1 script=$2 name=$(basename "$2" .script)
    if [ "$side" = linux ]; then
        dir="$work/linux/$name"
    else
        dir="$work/windows/run-日本-$name"
    fi
    # The scripts put their pictures and states in OUT.
    mkdir -p "$dir/OUT"
    : >"$dir/.PILEDROP.HI2.Ab12Cd"
    for round in 1 2; do
        out="$dir/OUT/run$round"
        if [ "$side" = linux ]; then
            (cd "$dir" && "$linbin/piledrop-sim" --script "$script" --data "$linbin" --state "$out.state.json" \
                --screenshot "$out.shot.png" --audio "$out.audio.wav" >"$out.stdout" 2>"$out.stderr"
             echo $? >"$out.status")
        else
            (cd "$dir" && "$wine" "$winbin/piledrop-sim.exe" --script "$(windows_path "$script")" --data "$winbin" \
                --state "OUT\\run$round.state.json" --screenshot "$out.shot.png" --audio "$out.audio.wav" \
                >"$out.stdout" 2>"$out.stderr"
             echo $? >"$out.status")
        fi
    done
}

fail=0
for script in "$scripts"/*.script; do
    run_one linux "$script" &
    run_one windows "$script" &
    wait
    name=$(basename "$script" .script)
    lin="$work/linux/$name" win="$work/windows/run-日本-$name"
    # Every file of the game folder and every output, by name and content.
    (cd "$lin" && find . -type f | LC_ALL=C sort) >"$work/lin.list"
    (cd "$win" && find . -type f | LC_ALL=C sort) >"$work/win.list"
    if ! cmp -s "$work/lin.list" "$work/win.list"; then
        echo "FAIL $name: different files"; diff "$work/lin.list" "$work/win.list"; fail=1; continue
    fi
    grep -q 'Ab12Cd' "$work/win.list" && { echo "FAIL $name: the leftover save was not removed"; fail=1; }
    while read -r f; do
        case "$f" in *.stderr) continue ;; esac
        cmp -s "$lin/$f" "$win/$f" || { echo "FAIL $name: $f differs"; fail=1; }
    done <"$work/lin.list"
done
if [ "$fail" = 0 ]; then
    echo "1 passed, 0 failed: $(ls "$scripts"/*.script | wc -l) scripts the same under Wine as on Linux"
fi
exit "$fail"

#!/bin/sh
# A window test leaves its temporary folder as it found it. The game opens
# its sound through SDL, whose sound server client (PulseAudio's) makes a
# runtime folder in the temporary folder when it has none of its own: the
# tests give it theirs, removed at the end. Runs a scenario that starts the
# game and ends it (error_window_test.sh) in an empty temporary folder of
# its own, then looks at what is left there.
#
# usage: temporary_folder_test.sh PILEDROP PILEDROP_SIM
# Exit status 77: skipped when the scenario is.
set -u
here=$(dirname "$0")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/piledrop-temporary-folder.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
status=0
TMPDIR=$tmp sh "$here/error_window_test.sh" "$@" || status=$?
[ "$status" -eq 0 ] || exit "$status"
left=$(ls -A "$tmp")
if [ -n "$left" ]; then
    echo "FAIL: the test left in its temporary folder: $left"
    exit 1
fi
echo "the temporary folder is as empty as before"
echo "PASS"

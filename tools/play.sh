#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests: the "play"
# preset, in build-play) and plays. The build shows one progress line; its
# whole log is in build-play/build.log, and shown when it fails. The game
# keeps its scores and settings in the per-user game folder, wherever it is
# started from.
set -euo pipefail
# Where the player was: a replay named on the command line is found from there.
export PILEDROP_START_FOLDER="$PWD"
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
tools/install-deps.sh --play
log=build-play/build.log
mkdir -p build-play
if ! cmake --preset play >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
# make's "[ NN%]" lines as one line that counts up, where there is a terminal.
progress() {
  if [ -t 2 ]; then
    awk '/^\[ *[0-9]+%\]/ { p = substr($0, 2, index($0, "%") - 2) + 0
           if (p > shown) { shown = p; printf "\rBuilding PILEDROP: %3d%%", p > "/dev/stderr"; fflush("/dev/stderr") } }
         END { if (shown) printf "\n" > "/dev/stderr" }'
  else
    cat >/dev/null
  fi
}
if ! cmake --build --preset play -j"$(nproc)" 2>&1 | tee -a "$log" | progress; then
  echo "The build failed; its log ($log):" >&2
  cat "$log" >&2
  exit 1
fi
game_dir="${XDG_DATA_HOME:-$HOME/.local/share}/piledrop"
mkdir -p "$game_dir"
cd "$game_dir"
exec "$repo/build-play/bin/piledrop" "$@"

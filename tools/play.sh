#!/usr/bin/env bash
# Installs what is missing, builds, and plays. The game keeps its scores and
# settings in the per-user game folder, wherever it is started from.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
game_dir="${XDG_DATA_HOME:-$HOME/.local/share}/piledrop"
mkdir -p "$game_dir"
cd "$game_dir"
exec "$repo/build/bin/piledrop" "$@"

#!/usr/bin/env bash
# Builds the game for web browsers: build-web/bin/piledrop.html with its
# .js, .wasm, .data (the game data) and .css. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --web
# Debian's emscripten finds its JavaScript tools through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"

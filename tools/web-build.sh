#!/usr/bin/env bash
# Builds the game for web browsers: BUILD_DIR/bin/piledrop.html with its
# .js, .wasm, .data (the game data) and .css. Installs what is missing first,
# unless told not to (the browser tests build through here that way).
#   tools/web-build.sh [--no-install] [BUILD_DIR]     (default: build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
install=1
if [ "${1:-}" = "--no-install" ]; then
  install=0
  shift
fi
build=${1:-build-web}
[ $install -eq 1 ] && tools/install-deps.sh --web
# Debian's emscripten finds its JavaScript tools through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake --preset web -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)"

#!/bin/sh
# The browser tests' first step: the web version built anew from these
# sources (tools/web-build.sh, without installing anything), so that they
# never open an older build. STAMP is made only when the build succeeded and
# is what the tests look for; skipped (status 77) without emscripten.
#   build-web.sh BUILD_DIR STAMP
set -u
build=$1
stamp=$2
rm -f "$stamp"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
if ! command -v emcc >/dev/null 2>&1 || [ ! -f "$toolchain" ]; then
    echo "SKIPPED: emscripten is not installed (tools/install-deps.sh --web)"
    exit 77
fi
"$(dirname "$0")/../../tools/web-build.sh" --no-install "$build" || exit 1
date >"$stamp"

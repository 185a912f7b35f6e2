#!/bin/sh
# pkg-config for the Windows build: only the libraries built for Windows
# (build-windows/deps) and MinGW's own, with what a static link of them
# needs. SDL's own entry point and its window-only link flag are left out:
# the game has its own main (with the command line taken as UTF-8), and only
# the window's executable is a windowed program.
libdir="${PILEDROP_WINDOWS_DEPS:?}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig"
out=$(PKG_CONFIG_LIBDIR="$libdir" PKG_CONFIG_PATH="" pkg-config --static "$@") || exit $?
[ -n "$out" ] || exit 0
printf ' %s\n' "$out" | sed -e 's/ -mwindows\b//g; s/ -lSDL2main\b//g; s/ -lmingw32\b//g; s/ -Dmain=SDL_main\b//g' \
    -e 's# -[IL]/usr/x86_64-w64-mingw32/\(include\|lib\)\b##g' -e 's/^ *//'

#!/usr/bin/env bash
# Builds the game for 64-bit Windows, cross-compiled with MinGW-w64 into
# build-windows/: bin/piledrop.exe (the window), bin/piledrop-sim.exe, the
# data files (drawn by the generator run under Wine; ctest --preset windows
# checks that they are the Linux build's bytes), the tests, and
# piledrop-1.0-win64.zip.
#
# SDL2, libpng and GoogleTest are built from Debian's source packages of
# this machine's release, once per machine: into a cache folder named after
# their versions (build-windows/deps points to it), built anew only when a
# version changes. zlib comes built for MinGW from Debian.
#
#   tools/windows-build.sh [--deps-only] [--no-zip]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${PILEDROP_JOBS:-$(nproc)}"
deps_only=0 zip=1
for arg in "$@"; do
    case "$arg" in
        --deps-only) deps_only=1 ;;
        --no-zip) zip=0 ;;
        *) echo "usage: tools/windows-build.sh [--deps-only] [--no-zip]" >&2; exit 2 ;;
    esac
done

tools/install-deps.sh --windows

# The source packages, pinned: a change here builds the libraries anew.
sources=("libsdl2=2.26.5+dfsg-1" "libpng1.6=1.6.39-2+deb12u5" "googletest=1.12.1-0.2")
stamp="$(printf '%s\n' "${sources[@]}" "$(x86_64-w64-mingw32-g++-posix -dumpfullversion)" \
    "$(cat cmake/mingw-w64-toolchain.cmake tools/windows-deps.cmake 2>/dev/null)" | sha256sum | cut -c1-16)"
cache="${PILEDROP_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/piledrop-windows}"
deps="$cache/deps-$stamp"
mkdir -p build-windows "$cache"

# Built in the folder they are used from (their pkg-config and CMake files
# name it), and marked complete only at the end: a build cut short is
# started anew. One build at a time per machine: another run waits for it.
build_deps() {
    rm -rf "$deps"
    mkdir -p "$deps/src" "$deps/lists/partial"
    # A list of the source packages of the archive the system's own packages
    # come from, used for this download only: the system's lists stay as
    # they are.
    local list="$deps/deb-src.sources"
    sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
        sed 's/^Types: .*/Types: deb-src/' >"$list"
    [ -s "$list" ] || grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$list"
    local apt=(-o Dir::Etc::sourcelist="$list" -o Dir::Etc::sourceparts=- -o Dir::State::Lists="$deps/lists"
               -o APT::Sandbox::User=root -o Debug::NoLocking=1)
    apt-get "${apt[@]}" update -qq
    (cd "$deps/src" && apt-get "${apt[@]}" source -qq "${sources[@]}")
    cmake -DSOURCES="$deps/src" -DBUILD="$deps/build" -DPREFIX="$deps/prefix" -DJOBS="$jobs" \
        -DTOOLCHAIN="$root/cmake/mingw-w64-toolchain.cmake" -P tools/windows-deps.cmake
    rm -rf "$deps/src" "$deps/build" "$deps/lists" "$list"
    : >"$deps/complete"
}
exec 9>"$cache/.lock"
flock 9
if [ ! -f "$deps/complete" ]; then
    echo "Building SDL2, libpng and GoogleTest for Windows into $deps"
    build_deps
fi
exec 9>&-
ln -sfn "$deps" build-windows/deps
[ "$deps_only" = 1 ] && exit 0

# Wine's folder for the game's builds, made once: the build runs the data
# generator in it, ctest the tests.
tools/windows/wine.sh wineboot --init >/dev/null 2>&1 || true
# Its desktop has no display (the window test has a Wine folder of its own
# on a virtual X server): Wine's display driver of none, with which windows
# are made at once and never shown. Without it every program that makes a
# window (the hidden one that hears the session end) waits about 20 s for a
# desktop that never comes, and a run could hang at its end while it waits.
# Set once per machine; Wine is started anew then, as its desktop is made
# with the driver Wine had when it started.
wine_drivers='HKCU\Software\Wine\Drivers'
if ! tools/windows/wine.sh reg.exe query "$wine_drivers" /v Graphics 2>/dev/null | grep -q 'REG_SZ *null'; then
    tools/windows/wine.sh reg.exe add "$wine_drivers" /v Graphics /d null /f >/dev/null 2>&1 || true
    WINEPREFIX="${PILEDROP_WINE_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/piledrop-windows/wine}" \
        /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
fi

cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"

if [ "$zip" = 1 ]; then
    (cd build-windows && cpack -G ZIP -B "$root/build-windows" >/dev/null)
    rm -rf build-windows/_CPack_Packages
    ls -l build-windows/piledrop-*-win64.zip
fi

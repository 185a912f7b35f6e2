#!/bin/sh
# Runs a Windows program of the build under Wine, in the machine's own Wine
# folder for the game's builds (made at the first run, kept between runs),
# quietly and without the installers of Wine's optional parts.
: "${WINEPREFIX:=${PILEDROP_WINE_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/piledrop-windows/wine}}"
export WINEPREFIX
mkdir -p "$(dirname "$WINEPREFIX")"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Wine keeps its server's socket in a folder under TMPDIR: one place for
# every run, so that a run with a TMPDIR of its own (a test's) neither
# starts a second server on the same Wine folder nor leaves that folder in
# its TMPDIR. The Windows programs' own temporary folder is in the Wine
# folder.
export TMPDIR=/tmp
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || { echo "wine.sh: $wine is missing (tools/install-deps.sh --windows)" >&2; exit 127; }
# Wine's server and its service programs, started here (or kept up) by a
# program of no consequence, with no stream of the caller's: started by the
# program itself, they would keep the caller's output open as long as they
# run (ctest waits for every holder of a test's output). They run on ten
# seconds after the last program.
/usr/lib/wine/wineserver -p10 </dev/null >/dev/null 2>&1 || true
"$wine" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
exec "$wine" "$@"

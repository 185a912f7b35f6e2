#!/bin/sh
# Runs a Windows program of the build under Wine, in the machine's own Wine
# folder for the game's builds (made at the first run, kept between runs),
# quietly and without the installers of Wine's optional parts.
: "${WINEPREFIX:=${PILEDROP_WINE_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/piledrop-windows/wine}}"
export WINEPREFIX
mkdir -p "$(dirname "$WINEPREFIX")"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || { echo "wine.sh: $wine is missing (tools/install-deps.sh --windows)" >&2; exit 127; }
# Wine's server, started here with no stream of the caller's: one that a
# program started would keep the caller's output open for as long as it
# runs (ctest waits for every holder of a test's output), and it runs on a
# few seconds after the last program. One already running answers at once.
/usr/lib/wine/wineserver -p10 </dev/null >/dev/null 2>&1 || true
exec "$wine" "$@"

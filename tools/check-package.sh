#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as a player's
# machine would take it: what it holds and needs, Debian's checker (lintian:
# no error and no warning), its desktop entry and metainfo through the
# validators, its manual page against the game's --help, and the game
# installed into a scratch root (dpkg -x) starting, finding its data there
# and ending with status 0.
#
#   tools/check-package.sh [BUILD_DIR]     (default: build)
# Exit status 77: skipped (a tool it needs is not installed).
set -euo pipefail
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian man; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIPPED: $tool is not installed (tools/install-deps.sh --test)"; exit 77; }
done
root_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root_dir/build}" && pwd)"

work=$(mktemp -d "${TMPDIR:-/tmp}/piledrop-package.XXXXXX")
game=
cleanup() {
    [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check-package: FAIL: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/cpack/piledrop_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb --field "$deb" Depends)
echo "depends: $depends"
case "$depends" in *libsdl2*) ;; *) fail "the package does not depend on SDL2" ;; esac

# Debian's checker: errors and warnings fail; informational tags are shown.
echo "lintian:"
status=0
# (Its scratch files in ours: it leaves some in the temporary folder.)
mkdir "$work/lintian"
TMPDIR="$work/lintian" lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || status=$?
grep -v "running with root privileges" "$work/lintian.txt" | sed 's/^/  /' || echo "  (no tags)"
[ "$status" -eq 0 ] || fail "lintian found errors or warnings (status $status)"

dpkg -x "$deb" "$work/root"
for f in usr/games/piledrop usr/libexec/piledrop/piledrop \
         usr/share/piledrop/PTITLE.PCX usr/share/piledrop/QOL20M.PCX \
         usr/share/piledrop/FONTS16.PCX usr/share/piledrop/PILEDROP.FNT \
         usr/share/doc/piledrop/README.TXT usr/share/doc/piledrop/copyright \
         usr/share/doc/piledrop/changelog.gz usr/share/man/man6/piledrop.6.gz \
         usr/share/applications/org.piledrop.piledrop.desktop \
         usr/share/metainfo/org.piledrop.piledrop.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/piledrop.png usr/share/icons/hicolor/256x256/apps/piledrop.png; do
    [ -e "$work/root/$f" ] || fail "/$f is not in the package"
done

# The manual page says what --help says: each flag, among its options (a
# description on two lines of the help once spilled the rest into the
# notes), and the page renders without a complaint from man.
help=$(HOME="$work" XDG_CONFIG_HOME="$work/config" "$work/root/usr/libexec/piledrop/piledrop" --help)
page=$(MANWIDTH=200 LC_ALL=C.UTF-8 man --warnings -l "$work/root/usr/share/man/man6/piledrop.6.gz" 2>"$work/man.txt")
[ -s "$work/man.txt" ] && fail "man complains about the manual page: $(cat "$work/man.txt")"
for flag in $(echo "$help" | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
    case "$page" in *"$flag"*) ;; *) fail "the manual page does not name $flag" ;; esac
done
notes=$(echo "$page" | sed -n '/^NOTES/,/^SEE ALSO/p')
case "$notes" in *--*) fail "the manual page's notes hold flags: $notes" ;; esac
echo "manual page: every flag of --help, no complaint from man"

echo "desktop-file-validate:"
desktop-file-validate "$work/root/usr/share/applications/org.piledrop.piledrop.desktop" || fail "desktop entry"
echo "  (no complaints)"
echo "appstreamcli validate --pedantic --no-net:"
appstreamcli validate --pedantic --no-net "$work/root/usr/share/metainfo/org.piledrop.piledrop.metainfo.xml" ||
    fail "metainfo"

# The menu runs what the desktop entry names: it must be the installed launcher.
exec_line=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/org.piledrop.piledrop.desktop")
[ -x "$work/root/usr/games/${exec_line%% *}" ] || fail "the desktop entry runs $exec_line, which is not installed in /usr/games"
icon=$(sed -n 's/^Icon=//p' "$work/root/usr/share/applications/org.piledrop.piledrop.desktop")
[ -e "$work/root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no icon $icon"

# The installed game, with a home of its own, on SDL's stand-in display.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME"
version=$("$work/root/usr/games/piledrop" --version)
[ "$version" = "PILEDROP v1.0" ] || fail "--version says \"$version\""

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$work/root/usr/games/piledrop" </dev/null >"$work/out.txt" 2>"$work/err.txt" &
game=$!
i=0
until grep -q "Init playloop" "$work/out.txt"; do
    i=$((i + 1))
    [ $i -lt 200 ] || fail "the installed game wrote no start-up log: $(cat "$work/out.txt" "$work/err.txt")"
    kill -0 "$game" 2>/dev/null || fail "the installed game ended early: $(cat "$work/out.txt" "$work/err.txt")"
    sleep 0.1
done
# Past the start-up pauses the title is loaded from the installed data.
sleep 3
kill -0 "$game" 2>/dev/null || fail "the installed game ended: $(cat "$work/out.txt")"
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=
grep -q "Error #" "$work/out.txt" && fail "the installed game reported: $(grep "Error #" "$work/out.txt")"
[ "$status" -eq 0 ] || fail "the installed game ended with status $status"
[ -d "$XDG_DATA_HOME/piledrop" ] || fail "the launcher made no game folder"
echo "the installed game started in $XDG_DATA_HOME/piledrop, loaded its title from the installed data and ended with status 0"
echo "check-package: PASS"

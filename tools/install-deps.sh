#!/usr/bin/env bash
# Installs the Debian packages that a task needs, only those that are
# missing. Runs apt-get as root, or through sudo.
#   tools/install-deps.sh [--play] [--test] [--web] [--windows]
#   --play  building the game and playing it in its window (tools/play.sh),
#           and its Debian package
#   --test  and its test suite: GoogleTest, clang for the fuzz targets, a
#           virtual X server with a window manager and the tools that drive
#           it, the package's checkers
#   --web   building the browser version (tools/web-build.sh); with --test,
#           also Chromium and npm for its tests
#   --windows  the Windows cross-build and its tests under Wine
#           (tools/windows-build.sh), with what --play --test install
# With no option: --play --test.
set -euo pipefail

play=0 test=0 web=0 windows=0
for option in "$@"; do
  case "$option" in
    --play) play=1 ;;
    --test) test=1 ;;
    --web) web=1 ;;
    --windows) windows=1 play=1 test=1 ;;
    *) echo "install-deps.sh: unknown option $option (--play, --test, --web, --windows)" >&2; exit 2 ;;
  esac
done
[ $# -eq 0 ] && play=1 test=1

packages=(build-essential cmake pkg-config libpng-dev)
if [ $play -eq 1 ] || [ $test -eq 1 ]; then
  packages+=(libsdl2-dev libinih-dev libx11-dev dpkg-dev)
fi
if [ $test -eq 1 ]; then
  packages+=(
    libgtest-dev clang libclang-rt-dev
    netpbm imagemagick
    xvfb openbox xdotool x11-apps x11-utils libxtst-dev
    appstream desktop-file-utils lintian
  )
fi
if [ $web -eq 1 ]; then
  packages+=(emscripten node-acorn)
  # A Node.js from elsewhere (NodeSource) brings its own npm, which Debian's
  # npm package cannot be installed beside.
  command -v node >/dev/null || packages+=(nodejs)
  if [ $test -eq 1 ]; then
    packages+=(chromium)
    command -v npm >/dev/null || packages+=(npm)
  fi
fi

if [ $windows -eq 1 ]; then
  # The cross-compiler, Wine (in its own library folder, not on the PATH),
  # zlib for MinGW, and what downloads and unpacks Debian's source packages.
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 libz-mingw-w64-dev dpkg-dev xz-utils zip)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"

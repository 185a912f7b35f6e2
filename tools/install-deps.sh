#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need,
# only those that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  clang libclang-rt-dev
  libgtest-dev libpng-dev libsdl2-dev libinih-dev libx11-dev
  netpbm imagemagick
  xvfb xdotool x11-apps libxtst-dev
  appstream desktop-file-utils dpkg-dev
)
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten node-acorn chromium)
  # A Node.js from elsewhere (NodeSource) brings its own npm, which Debian's
  # npm package cannot be installed beside.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

if [ "${1:-}" = "--windows" ]; then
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

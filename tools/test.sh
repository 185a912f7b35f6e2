#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice:
# once as players get it (with the browser version in headless Chromium, and
# the Debian package built and installed into a scratch root), once more
# under AddressSanitizer and UBSan; then a short run of each fuzz target of
# the loaders.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

tools/install-deps.sh --web

# The browser version and the npm package its test drives Chromium with.
tools/web-build.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
# The Debian package: built, validated, installed into a scratch root, started.
tools/check-package.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPILEDROP_SANITIZE=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

# Each loader's fuzz target for a bounded number of runs over its seed
# corpus (tools/fuzz.sh runs them for as long as asked).
if command -v clang++ >/dev/null; then
  tools/fuzz.sh --runs 20000
fi

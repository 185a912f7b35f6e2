#!/usr/bin/env bash
# Builds the web version and serves it on this machine only (127.0.0.1):
# open the address it prints in a browser. Ctrl+C stops it.
#   tools/web-serve.sh [PORT]   (8080 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web-build.sh
exec node tools/web/static_server.mjs build-web/bin "${1:-8080}"

#!/usr/bin/env bash
# The whole test suite, as CI runs it on a clean clone. Installs what is
# missing, then runs its parts side by side:
#   suite     the build as players get it and every test of it (ctest
#             labels unit, sim, sdl, window and package), and beside it
#   web       the web version and its browser tests (label web; together,
#             ctest --preset all)
#   sanitize  its own build and every test again under AddressSanitizer and
#             UBSan (ctest --preset sanitize)
#   fuzz      a short run of each fuzz target of the loaders (ctest --preset fuzz)
#   windows   the Windows build, cross-compiled, and its unit, simulator and
#             window tests under Wine (ctest --preset windows)
# The sanitizer, fuzz and Windows parts start once the suite's build is
# done (the Windows part's libraries, where a machine has none yet, before),
# at a lower priority, so that the suite keeps the machine first. Each part's whole
# output is in build-logs/PART.log; a part that fails shows it here.
#   tools/test.sh [--no-sanitize] [--no-fuzz] [--no-windows]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
sanitize=1
fuzz=1
windows=1
for option in "$@"; do
  case "$option" in
    --no-sanitize) sanitize=0 ;;
    --no-fuzz) fuzz=0 ;;
    --no-windows) windows=0 ;;
    *) echo "test.sh: unknown option $option (--no-sanitize, --no-fuzz, --no-windows)" >&2; exit 2 ;;
  esac
done

logs=build-logs
rm -rf "$logs"
mkdir -p "$logs"
# Each part has a temporary folder of its own, which must be empty again at
# the end: a test that leaves something behind there is a fault too. In
# memory where it can be (the fuzz targets' saves flush to the disk).
base=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
scratch=$(mktemp -d "$base/piledrop-test.XXXXXX")
start=$(date +%s)
elapsed() { echo "$(($(date +%s) - start)) s"; }

# ---- The parts beside the suite: each in a process group of its own, its
# output in its log; waited for at the end.
parts=()
pids=()
beside() {
  local name=$1
  shift
  mkdir "$scratch/$name"
  TMPDIR="$scratch/$name" setsid "$@" >"$logs/$name.log" 2>&1 &
  parts+=("$name")
  pids+=($!)
  echo "[$(elapsed)] $name: started beside the suite (build-logs/$name.log)"
}
stop_parts() {
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap stop_parts EXIT

if [ $windows -eq 1 ]; then
  tools/install-deps.sh --test --web --windows
else
  tools/install-deps.sh --test --web
fi

cmake --preset default >"$logs/configure.log" 2>&1 || { cat "$logs/configure.log"; exit 1; }
# The browser tests need none of the native build: they start at once, in
# their own folder of it (so that their ctest records do not cross the
# other's), after the npm package they drive Chromium with; their first test
# builds the web version.
beside web sh -c "cd tests/web && npm ci --no-audit --no-fund --loglevel=error && cd ../.. &&
  ctest --test-dir build/tests/web --output-on-failure -j$jobs"
# The Windows part starts at once too, but only builds its libraries there
# (once per machine: nothing to do on a machine that has them); its
# cross-build and its tests under Wine (ctest --preset windows) wait for the
# native build, which would lose the machine to them, and whose data files,
# simulator and screens they compare with.
if [ $windows -eq 1 ]; then
  beside windows nice -n 10 sh -c "PILEDROP_JOBS=$jobs tools/windows-build.sh --deps-only &&
    until [ -e '$logs/built' ]; do sleep 1; done &&
    PILEDROP_JOBS=$jobs tools/windows-build.sh && ctest --preset windows -j$jobs"
fi
echo "[$(elapsed)] building the game and its tests"
cmake --build --preset default -j"$jobs" >"$logs/build.log" 2>&1 || { cat "$logs/build.log"; exit 1; }
grep -i "warning:" "$logs/build.log" || true
echo "[$(elapsed)] built"
touch "$logs/built"

if [ $sanitize -eq 1 ]; then
  beside sanitize nice -n 10 sh -c "cmake --preset sanitize && cmake --build --preset sanitize -j$jobs &&
    ctest --preset sanitize -j$jobs"
fi
if [ $fuzz -eq 1 ] && command -v clang++ >/dev/null; then
  beside fuzz nice -n 10 sh -c "cmake --preset fuzz && cmake --build --preset fuzz -j$jobs && ctest --preset fuzz -j$jobs"
fi

echo "[$(elapsed)] the suite but the browser tests: ctest --preset all -LE web"
status=0
mkdir "$scratch/suite"
TMPDIR="$scratch/suite" ctest --preset all -LE '^web$' -j"$jobs" --output-log "$logs/suite.log" || status=1
echo "[$(elapsed)] ended"

# ---- The parts beside, in the order they were started.
for i in "${!parts[@]}"; do
  name=${parts[$i]}
  if wait "${pids[$i]}"; then
    echo "[$(elapsed)] $name: passed"
    grep -E "tests passed|Total Test time" "$logs/$name.log" || true
  else
    echo "[$(elapsed)] $name: FAILED; its output:"
    cat "$logs/$name.log"
    status=1
  fi
done
pids=()
left=$(cd "$scratch" && find . -mindepth 2 -maxdepth 2 | sed 's|^\./||')
if [ -n "$left" ]; then
  echo "[$(elapsed)] left behind in the parts' temporary folders:"
  echo "$left" | sed 's/^/  /'
  status=1
fi
if [ $status -eq 0 ]; then
  echo "tools/test.sh: every part passed in $(elapsed)"
else
  echo "tools/test.sh: FAILED after $(elapsed)"
fi
exit $status

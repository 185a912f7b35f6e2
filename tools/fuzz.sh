#!/usr/bin/env bash
# Fuzzes the loaders of outside input with libFuzzer: builds the targets with
# clang in build-fuzz, then runs them side by side, each over its committed
# seed corpus (tests/fuzz/corpus/TARGET), and prints what each reached.
#   tools/fuzz.sh [TARGET ...] [--seconds N | --runs N]
# Targets: picture font names scores settings script replay (all when none is
# named). Each runs for 60 seconds unless told otherwise; --runs bounds it by
# executions instead of time. Inputs that reach new code are kept in
# build-fuzz/corpus/TARGET, inputs that crash in build-fuzz/findings/TARGET,
# the whole output in build-fuzz/logs/TARGET.log. Exit status 1 when any
# target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

all=(picture font names scores settings script replay)
targets=()
limit=(-max_total_time=60)
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="${2:?--seconds needs a number}"); shift 2 ;;
    --runs) limit=(-runs="${2:?--runs needs a number}"); shift 2 ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *)
      if [[ " ${all[*]} " != *" $1 "* ]]; then
        echo "fuzz.sh: unknown target '$1' (targets: ${all[*]})" >&2
        exit 2
      fi
      targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing (tools/install-deps.sh installs it)" >&2
  exit 2
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" >/dev/null

# The targets' private folders go in one of ours, removed at the end even
# when a target crashed or was stopped; in memory where it can be, since the
# game's saves flush to the disk.
base=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
scratch=$(mktemp -d "$base/piledrop-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

pids=()
stop() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap 'stop; exit 130' INT TERM
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t" build-fuzz/logs
  "build-fuzz/bin/fuzz_$t" "${limit[@]}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/findings/$t/" \
    "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" >"build-fuzz/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
printf '%-9s %12s %8s %8s  %s\n' target executions cov ft result
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log="build-fuzz/logs/$t.log"
  result=clean
  wait "${pids[$i]}" || { result="FAULT, see $log and build-fuzz/findings/$t"; status=1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  printf '%-9s %12s %8s %8s  %s\n' "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit $status

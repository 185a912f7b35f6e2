#!/bin/sh
# One fuzz target's test: a bounded run over its seed corpus, the inputs it
# finds kept in OUT/corpus, an input that makes a fault in OUT/findings. The
# target's private folders go in a folder of the run's own, in memory where
# it can be (the game's saves flush to the disk), removed at the end.
#   fuzz_test.sh TARGET RUNS OUT SEEDS
set -u
target=$1 runs=$2 out=$3 seeds=$4
base=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
scratch=$(mktemp -d "$base/piledrop-fuzz.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
mkdir -p "$out/corpus" "$out/findings"
TMPDIR=$scratch "$target" -runs="$runs" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/findings/" "$out/corpus" "$seeds"

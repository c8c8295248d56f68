#!/usr/bin/env bash
# Random input over every window of the program, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (./build-sanitize, as scripts/test-sanitized.sh builds it; CI runs
# this after it): keys, access keys, clicks and right-clicks and windows closed mid-work on the
# offscreen platform. Any sanitizer report, abort, crash or hang fails the run. It runs a fixed
# list of seeds, so that two runs make the same choices; the seeds are printed first, and a
# failing one again with the last actions, so that the run can be replayed.
# TALLYVANE_RANDOM_SEED (one seed or several, blank-separated) or --seed picks others:
#   scripts/random-input.sh [--seed N] [--seconds S]     (S seconds for each seed, 45 by default)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TALLYVANE_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
seconds=45
read -r -a seeds <<< "${TALLYVANE_RANDOM_SEED:-1 2 3 7}"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --seed) seeds=("$2"); shift 2 ;;
    *) echo "usage: $0 [--seed N] [--seconds S]" >&2; exit 2 ;;
  esac
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYVANE_WERROR=ON \
    -DTALLYVANE_SANITIZE=ON -DTALLYVANE_BUILD_BENCH=OFF
fi
cmake --build "$build" --target tv_random_input
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "random input: seeds ${seeds[*]}, $seconds seconds each"
for seed in "${seeds[@]}"; do
  # The program finds its own hangs within a minute; this catches one it cannot see.
  status=0
  timeout --signal=KILL $((seconds + 240)) \
    "$build/tools/random_input/tv_random_input" --seed "$seed" --seconds "$seconds" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "random input: seed $seed failed (status $status); replay with" \
      "scripts/random-input.sh --seed $seed --seconds $seconds" >&2
    exit "$status"
  fi
done

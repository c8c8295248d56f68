#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in
# ./build-sanitize; any report of either fails the run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TALLYVANE_BUILD_DIR="${TALLYVANE_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
export TALLYVANE_CMAKE_ARGS="-DTALLYVANE_SANITIZE=ON -DTALLYVANE_BUILD_BENCH=OFF"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$here/scripts/test.sh" "$@"

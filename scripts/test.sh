#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless (windows on Qt's offscreen platform).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${TALLYVANE_BUILD_DIR:-$here/build}" --output-on-failure -j"$(nproc)" "$@"

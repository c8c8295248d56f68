#!/usr/bin/env bash
# Builds Tallyvane and takes the pictures of its windows again: docs/screens/*.png, shown in
# the README and in the user guide. Runs the windows under Xvfb when xvfb-run is installed
# (Debian xvfb), otherwise on Qt's offscreen platform; both paint the same pictures.
#   scripts/screenshots.sh [OUTPUT_DIR]     (default: docs/screens)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TALLYVANE_BUILD_DIR:-$here/build}"
out="${1:-$here/docs/screens}"

"$here/scripts/setup.sh"
cmake --build "$build_dir" --target tv_screenshots >/dev/null
mkdir -p "$out"
if command -v xvfb-run >/dev/null; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build_dir/tools/screenshots/tv_screenshots" "$out"
else
  QT_QPA_PLATFORM=offscreen "$build_dir/tools/screenshots/tv_screenshots" "$out"
fi

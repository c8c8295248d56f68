#!/usr/bin/env bash
# Installs what is missing (Debian packages) and builds Tallyvane into ./build.
# Used by scripts/run.sh and scripts/test.sh; safe to run again.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TALLYVANE_BUILD_DIR:-$here/build}"

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev            # Qt 6 Core, Gui, Widgets, PrintSupport, Test
  libgl-dev               # OpenGL headers that Qt 6 Gui's CMake package looks for
  libgtest-dev libgmock-dev
  libbenchmark-dev
  fonts-liberation        # Liberation Mono: metric-compatible stand-in for Courier New
  fonts-dejavu-core       # DejaVu Sans: the desktop's sans-serif font that windows are laid out in
  poppler-utils           # pdftotext, used by the printout tests
  clang-format            # the format check of .ci/run and the format target
)

"$here/scripts/install-packages.sh" "${packages[@]}"

# TALLYVANE_CMAKE_ARGS adds options, e.g. "-DTALLYVANE_SANITIZE=ON" for the sanitizer build.
# The project's scripts build with warnings as errors.
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${TALLYVANE_BUILD_TYPE:-RelWithDebInfo}" \
  -DTALLYVANE_WERROR=ON ${TALLYVANE_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

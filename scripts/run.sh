#!/usr/bin/env bash
# Sets up, builds and starts Tallyvane. Extra arguments go to the program (--home DIR, ...).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
exec "${TALLYVANE_BUILD_DIR:-$here/build}/tallyvane" "$@"

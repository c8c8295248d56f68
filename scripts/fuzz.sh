#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ./build-fuzz, replays every seed corpus, then
# fuzzes each target.
#   scripts/fuzz.sh [--runs N | --seconds S] [TARGET ...]
# Default: 30 seconds per target. TARGET is a name from fuzz/CMakeLists.txt
# (portfolio_reader, ...); all when none is given. New inputs found while fuzzing go to
# build-fuzz/corpus/TARGET, never into the committed seed corpus; a crash leaves its
# reproducer in build-fuzz/findings/TARGET and fails the script.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TALLYVANE_FUZZ_BUILD_DIR:-$here/build-fuzz}"

budget=(-max_total_time=30)
targets=()
while (($#)); do
  case "$1" in
    --runs) budget=(-runs="$2"); shift 2 ;;
    --seconds) budget=(-max_total_time="$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

packages=(clang-14 libclang-rt-14-dev qt6-base-dev libgl-dev cmake ninja-build)
"$here/scripts/install-packages.sh" "${packages[@]}"

cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DTALLYVANE_FUZZ=ON -DTALLYVANE_WERROR=ON \
  -DTALLYVANE_BUILD_TESTS=OFF -DTALLYVANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target fuzz_targets

if ((${#targets[@]} == 0)); then
  for d in "$here"/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
status=0
for t in "${targets[@]}"; do
  exe="$build_dir/fuzz/fuzz_$t"
  seeds="$here/fuzz/corpus/$t"
  work="$build_dir/corpus/$t"
  findings="$build_dir/findings/$t"
  mkdir -p "$work" "$findings"
  echo "== $t: replaying $(find "$seeds" -type f | wc -l) seeds"
  "$exe" -runs=0 "$seeds" 2>&1 | tail -n 2
  echo "== $t: fuzzing (${budget[*]})"
  if ! "$exe" "${budget[@]}" -artifact_prefix="$findings/" -print_final_stats=1 "$work" "$seeds" \
      >"$build_dir/$t.log" 2>&1; then
    echo "!! $t: finding, see $build_dir/$t.log and $findings/"
    tail -n 30 "$build_dir/$t.log"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$build_dir/$t.log" || true
done
exit $status

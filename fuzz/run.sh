#!/usr/bin/env bash
# Fuzzes every file reader that has a target under fuzz/: configures a clang
# build of its own, and for each target writes its seeds (when it has a seed
# writer), replays them, then fuzzes for FUZZ_SECONDS a target: 30 by
# default, less once FUZZ_BUDGET (300 s) no longer covers every target at 30.
# Exits non-zero when an input crashes a reader or trips a sanitizer.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=$(find "$root/fuzz" -mindepth 2 -maxdepth 2 -name CMakeLists.txt | wc -l)
budget=${FUZZ_BUDGET:-300}
seconds=${FUZZ_SECONDS:-$(( budget / targets < 30 ? budget / targets : 30 ))}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPECKLON_FUZZ=ON -DPECKLON_TESTS=OFF -DPECKLON_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_all

for dir in "$root"/fuzz/*/; do
  name=$(basename "$dir")
  target=$build/fuzz_$name
  [ -x "$target" ] || continue
  seeds=$build/fuzz/seeds/$name
  corpus=$build/fuzz/corpus/$name
  artifacts=$build/fuzz/artifacts/$name/
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$artifacts"
  if [ -x "$build/make_${name}_corpus" ]; then
    "$build/make_${name}_corpus" "$seeds"
  fi

  # The readers print their progress lines for every input: the target's
  # standard output is closed (-close_fd_mask=1), its reports go to stderr.
  echo "Replaying the seeds of $name"
  "$target" -runs=0 -close_fd_mask=1 -artifact_prefix="$artifacts" "$seeds"

  echo "Fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$seeds"
done

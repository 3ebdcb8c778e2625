#!/usr/bin/env bash
# Fuzzes every file reader that has a target under fuzz/: configures a clang
# build of its own, and for each target writes its seeds (when it has a seed
# writer), replays them, then fuzzes for FUZZ_SECONDS a target. The targets run
# side by side, one a core (FUZZ_JOBS, default nproc); a target gets 30 s by
# default, less once FUZZ_BUDGET (300 s of the stage's wall time) no longer
# covers every target at 30. Each target's report is printed whole when it
# ends. PECKLON_WERROR=ON makes the build treat warnings as errors. Exits
# non-zero when an input crashes a reader or trips a sanitizer.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=$(find "$root/fuzz" -mindepth 2 -maxdepth 2 -name CMakeLists.txt | wc -l)
jobs=${FUZZ_JOBS:-$(nproc)}
budget=${FUZZ_BUDGET:-300}
rounds=$(( (targets + jobs - 1) / jobs ))
seconds=${FUZZ_SECONDS:-$(( budget / rounds < 30 ? budget / rounds : 30 ))}

bash "$root/scripts/own-build-dir" "$build"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPECKLON_FUZZ=ON -DPECKLON_TESTS=OFF -DPECKLON_BENCH=OFF -DPECKLON_WERROR="${PECKLON_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

# fuzz_one <name>: seeds, replay and fuzzing of one target, reported at its end.
fuzz_one() {
  local name=$1
  local target=$build/fuzz_$name
  local seeds=$build/fuzz/seeds/$name
  local corpus=$build/fuzz/corpus/$name
  local artifacts=$build/fuzz/artifacts/$name/
  local log=$build/fuzz/logs/$name.log
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$artifacts" "$(dirname "$log")"
  # The readers print their progress lines for every input: the target's
  # standard output is closed (-close_fd_mask=1), its reports go to stderr.
  local status=0
  {
    { [ ! -x "$build/make_${name}_corpus" ] || "$build/make_${name}_corpus" "$seeds"; } &&
    echo "Replaying the seeds of $name" &&
    "$target" -runs=0 -close_fd_mask=1 -artifact_prefix="$artifacts" "$seeds" &&
    echo "Fuzzing $name for ${seconds}s" &&
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
      -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$seeds"
  } > "$log" 2>&1 || status=$?
  cat "$log"
  [ "$status" -eq 0 ] && echo "== $name: passed" || echo "== $name: FAILED ($status)"
  return "$status"
}

failed=()
running=0
names=()
for dir in "$root"/fuzz/*/; do
  name=$(basename "$dir")
  [ -x "$build/fuzz_$name" ] && names+=("$name")
done
declare -A pid_name=()
for name in "${names[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n -p done_pid || failed+=("${pid_name[$done_pid]}")
    running=$((running - 1))
  fi
  fuzz_one "$name" &
  pid_name[$!]=$name
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n -p done_pid || failed+=("${pid_name[$done_pid]}")
  running=$((running - 1))
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "Fuzzed ${#names[@]} readers for ${seconds}s each, $jobs at a time: no faults"

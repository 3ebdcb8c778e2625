#!/usr/bin/env bash
# Fuzzes the model file reader: configures a clang build of its own, replays
# the seed corpus, then fuzzes for FUZZ_SECONDS (default 60). Exits non-zero
# when an input crashes the reader or trips a sanitizer.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPECKLON_FUZZ=ON -DPECKLON_TESTS=OFF -DPECKLON_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_model_reader make_model_corpus

seeds=$build/fuzz/seeds/model
corpus=$build/fuzz/corpus/model
artifacts=$build/fuzz/artifacts/
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$artifacts"
"$build/make_model_corpus" "$seeds"

echo "Replaying the seed corpus"
"$build/fuzz_model_reader" -runs=0 -artifact_prefix="$artifacts" "$seeds"

echo "Fuzzing the model file reader for ${seconds}s"
"$build/fuzz_model_reader" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$seeds"

#!/usr/bin/env bash
# configure_test.sh ROOT: a plain configure where Google Test cannot be found
# (as with only the packages scripts/deps.sh installs without "test")
# succeeds, says in one line that the tests are off, and builds the programs
# and no test.
set -euo pipefail
root=$(cd "$1" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

if ! cmake -S "$root" -B "$work/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON > "$work/log" 2>&1; then
  cat "$work/log"
  echo "FAILED: the configure"
  exit 1
fi
said=$(grep -c 'Tests off: Google Test not found' "$work/log" || true)
if [ "$said" != 1 ]; then
  echo "FAILED: the reason the tests are off was said $said times"
  failed=1
fi
targets=$(sed 's|.*/CMakeFiles/\([^/]*\)\.dir$|\1|' "$work/build/CMakeFiles/TargetDirectories.txt")
for program in pecklon voicebank; do
  grep -qx "$program" <<< "$targets" || { echo "FAILED: no target $program"; failed=1; }
done
if grep -q '^test_' <<< "$targets"; then
  echo "FAILED: test targets without Google Test: $(grep '^test_' <<< "$targets" | head -3 | paste -sd ' ')"
  failed=1
fi
exit $failed

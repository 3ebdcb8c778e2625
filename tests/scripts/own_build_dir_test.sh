#!/usr/bin/env bash
# own_build_dir_test.sh ROOT: a build folder configured for another source
# folder (gone, or still there) is started afresh; one of this checkout, or
# without a cache, is kept.
set -euo pipefail
root=$(cd "$1" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# build <name> <source folder named in its cache, or "" for no cache>
build() {
  mkdir -p "$work/$1"
  touch "$work/$1/build.ninja"
  [ -z "$2" ] || printf 'CMAKE_CACHEFILE_DIR:INTERNAL=%s\nCMAKE_HOME_DIRECTORY:INTERNAL=%s\n' "$work/$1" "$2" \
    > "$work/$1/CMakeCache.txt"
}
# expect <name> kept|gone
expect() {
  local now=gone
  [ -e "$work/$1/build.ninja" ] && now=kept
  if [ "$now" != "$2" ]; then
    echo "FAILED: $1 is $now, expected $2"
    failed=1
  fi
}

build moved "/no/such/folder/a b"
build copied "$work"
build here "$root"
build fresh ""
for name in moved copied here fresh; do bash "$root/scripts/own-build-dir" "$work/$name"; done
expect moved gone
expect copied gone
expect here kept
expect fresh kept
exit $failed

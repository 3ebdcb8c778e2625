#!/usr/bin/env bash
# Installs the Debian packages that building and running the two programs
# need; with "test", also what building and running the tests, the fuzzers
# and the benchmarks need. Only what is missing is installed; as root, or
# through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libglew-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev libfontconfig-dev
  libogg-dev libvorbis-dev
  fonts-dejavu-core
)
if [ "${1:-}" = test ]; then
  packages+=(
    clang libclang-rt-dev libgtest-dev
    # the peers the benchmarks and sound tests measure against
    libtinyobjloader-dev sox libsndfile1-dev
    xvfb xauth
    # the window managers the tests start programs under, and XTest for their keys
    libxtst-dev openbox icewm fluxbox dwm twm i3-wm ctwm blackbox cwm evilwm
  )
elif [ -n "${1:-}" ]; then
  echo "usage: deps.sh [test]" >&2
  exit 2
fi

# An installed package counts whatever its selection (held, or marked for
# removal): only the third word of its status, installed or not, matters.
missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

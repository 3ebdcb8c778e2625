#!/usr/bin/env bash
# deps_test.sh ROOT: scripts/deps.sh asks apt for exactly the packages that
# are not installed, whatever their selection: a held package or one marked
# for removal is installed; a removed one (its configuration left), an
# unknown one and a half-installed one are not. dpkg-query, apt-get and sudo
# are stand-ins on PATH.
set -euo pipefail
root=$(cd "$1" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

mkdir "$work/bin"
# dpkg-query -W -f=FORMAT PACKAGE, answered from $work/states ("package
# want eflag status" lines; "package -" for one dpkg never heard of, and
# "install ok installed" for any package not listed).
cat > "$work/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
format=${2#-f=}
state=$(awk -v p="$3" '$1 == p { $1 = ""; print substr($0, 2) }' "$STATES")
if [ "$state" = - ]; then
  echo "dpkg-query: no packages found matching $3" >&2
  exit 1
fi
read -r want eflag status <<< "${state:-install ok installed}"
format=${format//'${Status}'/"$want $eflag $status"}
format=${format//'${db:Status-Want}'/$want}
format=${format//'${db:Status-Eflag}'/$eflag}
format=${format//'${db:Status-Status}'/$status}
printf '%s' "$format"
EOF
printf '#!/bin/sh\necho "$*" >> "$APT_LOG"\n' > "$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" STATES="$work/states" APT_LOG="$work/apt.log"

# expect_install <what> <the packages apt is asked for, sorted, or "">
expect_install() {
  local asked=""
  : > "$APT_LOG"
  bash "$root/scripts/deps.sh" > /dev/null
  if [ -s "$APT_LOG" ]; then
    asked=$(grep '^install ' "$APT_LOG" | tr ' ' '\n' | grep -v '^-' | grep -vx install | sort | xargs)
  fi
  if [ "$asked" != "$2" ]; then
    echo "FAILED: $1: apt-get install asked for \"$asked\", expected \"$2\""
    failed=1
  fi
}

printf '%s\n' "cmake hold ok installed" "libpng-dev deinstall ok installed" > "$STATES"
expect_install "held and marked for removal" ""

printf '%s\n' "cmake hold ok installed" "libsdl2-dev deinstall ok config-files" \
  "libglew-dev unknown ok not-installed" "zlib1g-dev install ok half-installed" \
  "fonts-dejavu-core -" > "$STATES"
expect_install "some missing" "fonts-dejavu-core libglew-dev libsdl2-dev zlib1g-dev"
exit $failed

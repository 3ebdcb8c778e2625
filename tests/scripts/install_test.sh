#!/usr/bin/env bash
# install_test.sh ROOT BUILD: the build installed under umask 077 into a new
# prefix has every folder 0755, the programs 0755 and every other file 0644,
# and its manifest lists exactly what is in the prefix, the links in bin/
# included. scripts/uninstall, run from a folder that holds files named like
# the words of the installed names with blanks, then removes every installed
# file and the folders left empty, and nothing else.
set -euo pipefail
root=$(cd "$1" && pwd -P)
build=$(cd "$2" && pwd -P)
work=$(mktemp -d)
# Installed as one component, the install writes a manifest of its own:
# another test's install may write install_manifest.txt meanwhile. Every
# install rule is in this component, so the two list the same files.
manifest=$build/install_manifest_Unspecified.txt
trap 'rm -rf "$work" "$manifest"' EXIT
prefix=$work/prefix
here=$work/here
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

if ! (umask 077 && cmake --install "$build" --prefix "$prefix" --component Unspecified) > "$work/log" 2>&1; then
  cat "$work/log"
  fail "the install"
  exit 1
fi

while read -r mode path; do
  expected=644
  if [ -d "$prefix/$path" ] || [ "$path" = lib/pecklon/pecklon ] || [ "$path" = lib/pecklon/voicebank ]; then
    expected=755
  fi
  [ "$mode" = "$expected" ] || fail "${path:-the prefix} has mode $mode, expected $expected"
done < <(find "$prefix" ! -type l -printf '%m %P\n')
for program in pecklon voicebank; do
  link=$(readlink "$prefix/bin/$program") || true
  [ "$link" = "../lib/pecklon/$program" ] || fail "bin/$program links to \"$link\""
done

if ! diff <(sort "$manifest") <(find "$prefix" ! -type d | sort) > "$work/diff"; then
  fail "the manifest (<) is not what was installed (>):"
  cat "$work/diff"
fi

# Files an uninstall that splits names at blanks would remove, and files of
# others in the prefix.
mkdir "$here"
decoys=$(grep ' ' "$manifest" | tr ' ' '\n' | grep -v / | sort -u)
[ -n "$decoys" ] || fail "no installed name holds a blank"
while read -r name; do touch "$here/$name"; done <<< "$decoys"
mkdir "$prefix/share"
touch "$prefix/share/other" "$prefix/lib/pecklon/notes"

if ! (cd "$here" && bash "$root/scripts/uninstall" "$manifest") > "$work/log" 2>&1; then
  cat "$work/log"
  fail "the uninstall"
fi
left=$(cd "$prefix" && find . | sort | paste -sd " ")
[ "$left" = ". ./lib ./lib/pecklon ./lib/pecklon/notes ./share ./share/other" ] ||
  fail "left in the prefix: $left"
while read -r name; do [ -e "$here/$name" ] || fail "the uninstall removed $name from its working folder"; done <<< "$decoys"
exit $failed

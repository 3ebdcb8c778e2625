#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, for the suites that drive
# the pointer and keyboard through the real event queue or start a program:
# no other test's window can take the focus or move the pointer their events
# land on, so they run beside every other test. The display never resets (an
# X server resets when its last client leaves, and a program connecting in
# that moment finds no display). Xvfb picks a free display number itself and
# names it once it is ready.
set -euo pipefail
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
if ! read -r -u 3 display; then
  echo "own_display: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=:$display "$@"

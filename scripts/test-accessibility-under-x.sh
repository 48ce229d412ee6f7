#!/usr/bin/env bash
# Reads the program through the Linux accessibility bus (AT-SPI), from outside its process, as
# the Orca screen reader does, in a real X window (Xvfb) under the openbox window manager with a
# D-Bus session of its own: every field, button and toolbar button has a name, the fields of a
# window have distinct names, and after Window > Tile at the main window's default size every
# control of every window can be reached by scrolling and by Tab (scripts/check-accessibility.py).
# Usage: scripts/test-accessibility-under-x.sh   (BUILD_DIR=... to use another build directory,
# TEST_DISPLAY=:N for the X display; by default the first free one from :120 on)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
screen=1280x1024x24

scripts/install-deps.sh test
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target velunor

display=${TEST_DISPLAY:-}
if [ -z "$display" ]; then
  for n in $(seq 120 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      display=":$n"
      break
    fi
  done
fi
source scripts/x-session.sh

# The session bus starts the accessibility bus and its registry on demand; their start-up
# chatter goes to a log.
log="$build/accessibility-under-x.log"
timeout 300 dbus-run-session -- /usr/bin/python3 scripts/check-accessibility.py \
  "$build/ui/app/velunor" </dev/null 2>"$log" || {
  echo "the accessibility check failed (the program's and the bus's messages: $log)"
  exit 1
}

#!/usr/bin/env bash
# Starts the program in a real X window (Xvfb), opens one calculation window of each kind from
# the toolbar and the menu as a user would, tiles them, and saves docs/main-window.png.
# Usage: scripts/screenshot-main.sh   (BUILD_DIR=... to use another build directory)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD_DIR:-build}
display=${SCREENSHOT_DISPLAY:-:96}

scripts/install-deps.sh shots
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target velunor
program=$root/$build/ui/app/velunor

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

"$program" >/dev/null 2>&1 &
program_pid=$!
window=$(xdotool search --sync --onlyvisible --name "^Matematika a astronomie$" | head -n1)
# Without a window manager nobody hands the new window the keyboard.
xdotool windowfocus --sync "$window"
sleep 0.5

# The toolbar's globe on a stand (SpeedButton1): 65 + 25 + 13 + 24 pixels of gaps and buttons
# stand before it, and the toolbar starts below the menu bar.
xdotool mousemove --window "$window" 143 33 click 1
sleep 0.3
# Astronomie > Soumrakové jevy, and Astronomie > Urči datum, from the keyboard.
xdotool key --delay 80 alt+a s
sleep 0.3
xdotool key --delay 80 alt+a u
sleep 0.3

# A frame tall enough for three calculation windows one above another, then Window > Tile.
xdotool windowsize --sync "$window" 720 1000
sleep 0.3
xdotool key --delay 80 alt+w t
# The pointer leaves, taking the last button's hint out of the status bar.
xdotool mousemove 1270 1010
sleep 0.8

mkdir -p docs
import -window "$window" docs/main-window.png
echo "docs/main-window.png"

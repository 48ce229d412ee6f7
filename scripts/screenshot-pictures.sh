#!/usr/bin/env bash
# Shows a calculation window of each kind in a real X window (Xvfb, openbox), fills it in from
# the keyboard, opens "Zobrazit obrázek" from its result box's context menu and saves the frame
# holding both windows: docs/picture-route.png, -sunday.png and -month.png.
# Usage: scripts/screenshot-pictures.sh   (BUILD_DIR=... to use another build directory)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/shot-build.sh
display=${SCREENSHOT_DISPLAY:-:96}

build_for_shots velunor-calcwindow-demo
demo=$root/$build/ui/calcwindow/velunor-calcwindow-demo

screen=1400x900x24
source scripts/x-session.sh
demo_pid=
stop_demo() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  stop_x_session
}
trap stop_demo EXIT

# Starts the demo with one window of kind $1, sizes its frame to $2 x $3, runs the keys that
# follow, then right-clicks the result box and takes the context menu's last entry.
shoot() {
  local kind=$1 name=$2 width=$3 height=$4
  shift 4
  "$demo" "$kind" >/dev/null 2>&1 &
  demo_pid=$!
  local window
  window=$(xdotool search --sync --onlyvisible --name "Velunor calculation windows" | head -n1)
  xdotool windowsize --sync "$window" "$width" "$height"
  xdotool windowmove --sync "$window" 0 0
  activate_window "$window"
  sleep 0.5
  for keys in "$@"; do
    case $keys in
      type:*) xdotool type --delay 30 -- "${keys#type:}" ;;
      *) xdotool key --delay 30 $keys ;;
    esac
  done
  sleep 0.3
  # The result box lies below the input panel of the calculation window at the top left.
  xdotool mousemove --window "$window" 120 230 click 3
  sleep 0.5
  xdotool key Up Return
  sleep 1
  xdotool mousemove --window "$window" "$((width - 2))" "$((height - 2))"
  sleep 0.3
  import -window "$window" "docs/picture-$name.png"
  kill "$demo_pid"
  wait "$demo_pid" 2>/dev/null || true
  demo_pid=
  echo "docs/picture-$name.png"
}

mkdir -p docs
# The focus starts on "Spočti"; going backwards reaches the last visible field first, and a
# field reached by the keyboard has its text selected, so typing replaces it.
# Prague to New York.
shoot loxodrome route 1160 600 shift+Tab shift+Tab shift+Tab shift+Tab "type:50.08" Tab \
  "type:14.42" Tab "type:40.71" Tab "type:-74.01" Return
# Latitude 50, declination 20, the Sun's altitude -0.85 (the window's default).
shoot twilight sunday 1160 640 shift+Tab shift+Tab shift+Tab "type:50" Tab "type:20" Return
# 17 November 1989: month, day, year from the back.
shoot weekday month 960 520 shift+Tab "type:11" shift+Tab "type:17" shift+Tab "type:1989" Return

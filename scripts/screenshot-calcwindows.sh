#!/usr/bin/env bash
# Shows one calculation window of each kind in a real X window (Xvfb, under the openbox window
# manager), fills it in from the keyboard as a user would, and saves
# docs/calcwindow-loxodrome.png, -twilight.png and -weekday.png.
# Usage: scripts/screenshot-calcwindows.sh   (BUILD_DIR=... to use another build directory)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/shot-build.sh
display=${SCREENSHOT_DISPLAY:-:97}

build_for_shots velunor-calcwindow-demo
demo=$root/$build/ui/calcwindow/velunor-calcwindow-demo

screen=1024x768x24
source scripts/x-session.sh
demo_pid=
stop_demo() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  stop_x_session
}
trap stop_demo EXIT

# Starts the demo with one window of kind $1, runs the keys that follow, saves the picture.
shoot() {
  local kind=$1
  shift
  "$demo" "$kind" >/dev/null 2>&1 &
  demo_pid=$!
  local window
  window=$(xdotool search --sync --onlyvisible --name "Velunor calculation windows" | head -n1)
  activate_window "$window"
  sleep 0.5
  for keys in "$@"; do
    case $keys in
      type:*) xdotool type --delay 30 -- "${keys#type:}" ;;
      *) xdotool key --delay 30 $keys ;;
    esac
  done
  sleep 0.5
  import -window "$window" "docs/calcwindow-$kind.png"
  kill "$demo_pid"
  wait "$demo_pid" 2>/dev/null || true
  demo_pid=
  echo "docs/calcwindow-$kind.png"
}

mkdir -p docs
# The focus starts on "Spočti"; Tab goes on to "Zavři", the input kind (its checked button,
# "desetiny"; Left goes to "min. a sec."), the result box and the fields, and going backwards
# reaches the last field first.
# Prague to New York, in decimal degrees.
shoot loxodrome "shift+Tab shift+Tab shift+Tab shift+Tab" "type:50.08" Tab "type:14.42" Tab \
  "type:40.71" Tab "type:-74.01" Return
# Degrees and minutes: latitude 50, declination 20 30', the Sun's altitude -51'.
shoot twilight "Tab Tab Left space Tab Tab" Home "type:+050" Tab Home "type:+02030" Tab Home \
  "type:-00051" Return
# Opens on today's date, already computed.
shoot weekday

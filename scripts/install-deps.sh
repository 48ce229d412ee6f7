#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the program need and the
# machine lacks. Usage: scripts/install-deps.sh [build|run]
set -euo pipefail

packages=(cmake ninja-build g++ make pkg-config
  ccache qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core fonts-urw-base35
  googletest libgtest-dev libgmock-dev libbenchmark-dev libgeographiclib-dev
  clang libclang-rt-14-dev)
if [ "${1:-build}" = run ]; then
  packages+=(xvfb openbox xdotool imagemagick x11-apps x11-utils)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

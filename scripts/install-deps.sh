#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the program need and the
# machine lacks. Usage: scripts/install-deps.sh [run|shots|package|test] (default test)
set -euo pipefail

# What building and running the program needs.
packages=(cmake ninja-build g++ make pkg-config ccache
  qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core fonts-urw-base35
  libutfcpp-dev libtbb-dev nlohmann-json3-dev
  libgeographiclib-dev  # routes: geodesics and rhumb lines on the ellipsoid
  libpugixml-dev        # routes: GPX read and written
  libcctz-dev libcctz2 tzdata  # time zones: CCTZ on the system's tz files
  marble-qt-data  # the World Data Bank II coastlines the route chart reads at run time
  scdoc           # the manual pages
  qt6-translations-l10n  # Qt's own texts (menus, file dialogs, buttons) in Czech
  libc-l10n  # the C library's texts (the system's reason a file was not saved) in Czech
  xvfb)
# What the screenshot scripts need besides: a window manager and the tools that find, capture
# and convert windows.
if [ "${1:-test}" = shots ]; then
  packages+=(openbox xdotool imagemagick x11-apps x11-utils)
fi
# What building the Debian package needs besides (CPack's DEB generator runs dpkg-shlibdeps,
# and file to find the binaries).
if [ "${1:-test}" = package ] || [ "${1:-test}" = test ]; then
  packages+=(dpkg-dev file)
fi
# What the tests, the benchmarks and the fuzzing need besides.
if [ "${1:-test}" = test ]; then
  packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev python3 geographiclib-tools
    python3-ephem  # the independent ephemeris the Sun's events are checked against
    locales        # cs_CZ.UTF-8, the locale of a Czech desktop, which the tests run under too
    gpsbabel)      # a real program that reads GPX, for checking the routes written
  # Reading the program through the accessibility bus in a real X window
  # (scripts/test-accessibility-under-x.sh).
  packages+=(openbox xdotool x11-utils dbus at-spi2-core python3-gi gir1.2-atspi-2.0)
  # Checking the package, its manual pages, desktop metadata and shell completion.
  packages+=(lintian appstream desktop-file-utils man-db bash-completion)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests also run under the locale of the program's users, whose decimal separator is a
# comma. Debian's locales builds the locales /etc/locale.gen enables; cs_CZ.UTF-8 is enabled
# there and built once, the others kept as they are.
czech_locale=cs_CZ.UTF-8
has_czech_locale() { locale -a 2>/dev/null | grep -ix 'cs_CZ\.utf-\?8' >/dev/null; }
if [ "${1:-test}" = test ] && ! has_czech_locale; then
  echo "Generating the locale $czech_locale"
  if ! grep -q "^$czech_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    if grep -q "^# *$czech_locale UTF-8" /etc/locale.gen 2>/dev/null; then
      $sudo sed -i "s/^# *\($czech_locale UTF-8\)/\1/" /etc/locale.gen
    else
      echo "$czech_locale UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
  fi
  $sudo locale-gen --keep-existing >/dev/null
  has_czech_locale || echo "install-deps: the locale $czech_locale could not be generated; the tests that run under it will fail" >&2
fi

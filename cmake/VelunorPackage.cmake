# The Debian package, made by CPack's DEB generator from what `cmake --install` installs
# (scripts/package.sh builds it with Debian's compiler flags). dpkg-shlibdeps works out the
# libraries it depends on from the binaries; what the programs read or show at run time
# without linking to it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velunor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velunor developers")
set(CPACK_PACKAGE_CONTACT "Velunor developers <developers@velunor.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "navigation and elementary astronomy calculator")
# The package's long description, in lines short enough for a terminal's package list; the
# list's lines stand as they are (verbatim), the rest is wrapped as a paragraph.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Velunor is a small desktop program for navigation and elementary astronomy,"
  "with a Czech interface. Its calculation windows, as many as wanted, stand in"
  "one main window:"
  "  * the orthodrome and loxodrome: from two positions, the great-circle and"
  "    rhumb-line distances, their difference and the rhumb-line course;"
  "  * twilight: from a latitude, the Sun's declination and an altitude of the"
  "    Sun, the Sun's hour angles and the lengths of civil, nautical and"
  "    astronomical twilight;"
  "  * the day of the week of a Gregorian date from 1584 to 2199;"
  "  * the Sun on a given day: for a date, a place and a time zone, sunrise,"
  "    sunset, solar noon and the twilights in the zone's clock time, and the"
  "    length of the day;"
  "  * passage planning: a route through positions on the WGS84 ellipsoid in"
  "    nautical miles, each leg's great circle and rhumb line with their"
  "    courses, the vertex, waypoints, times and ETA in a zone, read and"
  "    written as GPX for chart plotters."
  "Each result has a picture. The command velunor-calc runs the same reports"
  "from a shell, one case or many.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELUNOR_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The calculation windows place their controls at fixed pixels measured with Nimbus Sans
# Narrow: in another face their labels overrun the fields. The Sun's report reads its zones
# from the system's tz files (tzdata), which CCTZ's library does not depend on. Qt's own texts
# (menus, file dialogs, buttons) are Czech from qt6-translations-l10n's qtbase_cs.qm. The
# route chart draws without its coastlines, and says so, when marble-qt-data is missing; the
# system's reason a file was not saved is Czech on a Czech desktop from libc-l10n, English
# without it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35, tzdata, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "marble-qt-data, libc-l10n")
include(CPack)

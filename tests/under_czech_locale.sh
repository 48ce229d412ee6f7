#!/bin/sh
# Runs COMMAND under the locale of a Czech desktop, LANG and LC_ALL cs_CZ.UTF-8, whose decimal
# separator is a comma; where the machine cannot set that locale it fails without running it,
# since the command would then run under the C locale and prove nothing.
#
#   tests/under_czech_locale.sh COMMAND [ARGUMENT...]
if [ "$(LC_ALL=cs_CZ.UTF-8 locale decimal_point 2>/dev/null)" != "," ]; then
  echo "no cs_CZ.UTF-8 locale on this machine (scripts/install-deps.sh test generates it)" >&2
  exit 1
fi
LANG=cs_CZ.UTF-8 LC_ALL=cs_CZ.UTF-8 exec "$@"

#!/usr/bin/env bash
# Runs a Windows program under wine64 in a throwaway prefix (WINEPREFIX, by default
# ./wine-prefix in the current folder, which CTest makes the build folder), quietly.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-$PWD/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
# The first program makes the prefix; programs started meanwhile (ctest -j) wait for it instead of
# making the same prefix at the same time.
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -e "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1 || true
    WINEPREFIX="$WINEPREFIX" wineserver -w || true
  fi
  exec 9>&-
fi
exec "$wine" "$@"

#!/usr/bin/env bash
# Runs a Windows program under wine64 in a throwaway prefix (WINEPREFIX, by default
# ./wine-prefix in the current folder, which CTest makes the build folder), quietly.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-$PWD/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
exec "$wine" "$@"

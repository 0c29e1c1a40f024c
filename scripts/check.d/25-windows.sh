# The Windows program: cross-built with mingw-w64 into one static quillorn.exe, then under wine
# in a throwaway prefix inside the build folder and a virtual X server: the window test, every
# fatal message, the import table, planted DLLs, a black-box run of the real .exe, the window
# at 192 DPI, and the installer and the zip installed, run and removed.
set -euo pipefail
root="$QUILLORN_ROOT"
build="${QUILLORN_BUILD}-windows"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUILLORN_BUILD_UI=OFF -DQUILLORN_BUILD_TESTS=OFF \
  -DQUILLORN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2

source "$root/scripts/lib/xvfb.sh"
source "$root/scripts/lib/wine.sh"
start_xvfb 1024x768x24
trap 'stop_wine; kill "$XVFB_PID" 2>/dev/null || true' EXIT
prepare_wine_prefix "$build/wine-prefix" 96
ctest --test-dir "$build" -L win32 --output-on-failure

# At 192 DPI every position, size and the font double (a prefix of its own, copied).
stop_wine
[ -d "$build/wine-prefix-192" ] || cp -a "$build/wine-prefix" "$build/wine-prefix-192"
prepare_wine_prefix "$build/wine-prefix-192" 192
"$WINE64" "$build/tests/win32/win32_window_test.exe" geometry | tee "$build/hidpi.log"
grep -q '^dpi 192,' "$build/hidpi.log" || { echo "25-windows: the window did not run at 192 DPI" >&2; exit 1; }
stop_wine

# The installer and the portable zip.
[ -d "$build/wine-prefix-install" ] || cp -a "$build/wine-prefix" "$build/wine-prefix-install"
prepare_wine_prefix "$build/wine-prefix-install" 96
bash "$root/packaging/windows/check-installer.sh" "$build"
echo "25-windows: the Windows program passed under wine"

# The Windows program under wine: cold start and peak memory against a bare Win32 window, and one
# click. It builds its own cross tree (mingw-w64) beside the Release tree.
# targets:
set -euo pipefail
bash "$QUILLORN_ROOT/bench/win32/run.sh" "$QUILLORN_BENCH_BUILD-windows" 15 2>/dev/null

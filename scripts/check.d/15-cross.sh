# The same figures on every processor and compiler: the core library, its whole core test suite
# and the three fuzz corpus replays, built and run for each target below. Every suite asserts
# exact bits, and core_digest (one digest of the whole value path over fixed inputs) must print
# the committed digest everywhere, so a target whose run differs in one bit fails here.
#
#   native-portable  g++, the 128-bit fast path off, -std=c++20 -pedantic-errors
#   native-clang     clang++
#   aarch64          g++-aarch64-linux-gnu, run under qemu-aarch64
#   armhf            g++-arm-linux-gnueabihf, run under qemu-arm
#   i686             g++-i686-linux-gnu with SSE2 arithmetic, run under qemu-i386
#   mingw64          g++-mingw-w64-x86-64, run under wine64 in a throwaway prefix
#   wasm32           Debian's emscripten (clang and its libc++ for WebAssembly), run under node
# (native g++ with the fast path is the build of step 10.)
#
# Only the core and its tests are built per target (no window, no benchmarks; quillorn-batch only
# for Windows, where it has its own side of the system's files: under qemu-i386 its second
# thread spins for good, a fault of the emulator). Run alone:
#   QUILLORN_ROOT=$PWD QUILLORN_BUILD=$PWD/build-check bash scripts/check.d/15-cross.sh [TARGET...]
set -euo pipefail
root="$QUILLORN_ROOT"
base="${QUILLORN_BUILD}-cross"
toolchains="$root/cmake/toolchains"
gtest=/usr/src/googletest/googletest
jobs="$(nproc)"
[ "$jobs" -gt 2 ] && jobs=2

# Optimized as the program is, without debug information (which only slows the builds).
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DQUILLORN_WERROR=ON -DQUILLORN_BUILD_UI=OFF
        -DQUILLORN_BUILD_BENCH=OFF -DQUILLORN_BUILD_BATCH=OFF)

# The settings of each target, and the command that runs one of its programs.
target_settings() {
  case "$1" in
    native-portable) echo "-DCMAKE_CXX_COMPILER=g++ -DQUILLORN_WIDE_FAST_PATH=OFF -DQUILLORN_PEDANTIC=ON" ;;
    native-clang) echo "-DCMAKE_CXX_COMPILER=clang++" ;;
    aarch64) echo "-DCMAKE_TOOLCHAIN_FILE=$toolchains/aarch64-linux-gnu.cmake -DQUILLORN_GTEST_SOURCE=$gtest" ;;
    armhf) echo "-DCMAKE_TOOLCHAIN_FILE=$toolchains/arm-linux-gnueabihf.cmake -DQUILLORN_GTEST_SOURCE=$gtest" ;;
    i686) echo "-DCMAKE_TOOLCHAIN_FILE=$toolchains/i686-linux-gnu.cmake -DQUILLORN_GTEST_SOURCE=$gtest" ;;
    mingw64) echo "-DCMAKE_TOOLCHAIN_FILE=$toolchains/x86_64-w64-mingw32.cmake -DQUILLORN_GTEST_SOURCE=$gtest -DQUILLORN_BUILD_WIN32_WINDOW=OFF -DQUILLORN_BUILD_BATCH=ON" ;;
    wasm32) echo "-DCMAKE_TOOLCHAIN_FILE=$toolchains/wasm32-emscripten.cmake -DQUILLORN_GTEST_SOURCE=$gtest" ;;
    *) echo "unknown target $1" >&2; return 1 ;;
  esac
}
runner() {
  case "$1" in
    aarch64) echo "qemu-aarch64 -L /usr/aarch64-linux-gnu" ;;
    armhf) echo "qemu-arm -L /usr/arm-linux-gnueabihf" ;;
    i686) echo "qemu-i386 -L /usr/i686-linux-gnu" ;;
    mingw64) echo "$toolchains/wine-run.sh" ;;
    wasm32) echo "$toolchains/node-run.sh" ;;
    *) echo "" ;;
  esac
}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=(native-portable native-clang aarch64 armhf i686 mingw64 wasm32)
fi
expected="$(grep -E '^[0-9a-f]+$' "$root/tests/digest/expected-digest.txt")"
mkdir -p "$base"
declare -A digests
failed=()
for target in "${targets[@]}"; do
  dir="$base/$target"
  echo "-- $target"
  # shellcheck disable=SC2046 # the settings are words
  cmake -S "$root" -B "$dir" "${common[@]}" $(target_settings "$target") >"$dir.configure.log" 2>&1 ||
    { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j"$jobs" >"$dir.build.log" 2>&1 || { tail -50 "$dir.build.log"; exit 1; }
  exe=""
  [ "$target" = wasm32 ] && exe=".js"  # node runs the glue beside the .wasm
  if [ "$target" = mingw64 ]; then
    exe=".exe"
    # One prefix for the whole run, made before the tests start so that none of them races
    # another to create it.
    export WINEPREFIX="$dir/wine-prefix"
    "$toolchains/wine-run.sh" cmd /c exit >/dev/null 2>&1 || true
  fi
  # Under qemu-i386 the child of a forking death test now and then spins for good, a fault of the
  # emulator: on that target the three death tests are left out. Run directly under qemu-i386,
  # their paths end with the fatal report and exit code -1 as they should.
  filter=""
  [ "$target" = i686 ] &&
    filter="-JoinTextsDeathTest.*:FatalReport.FailedAllocationOf24BytesShowsItsCountAndExitsMinusOne:FatalReport.EveryShellMessageEndsWithExitCode255WithoutOnExit"
  # WebAssembly under node has no processes to fork, so no death test can run there: the same
  # three are left out. So is the one test that captures standard error: emscripten 3.1.6's
  # mkstemp gives a descriptor that, put in place of standard error, writes nowhere, so
  # GoogleTest's capture reads nothing whatever the program wrote.
  [ "$target" = wasm32 ] &&
    filter="-JoinTextsDeathTest.*:FatalReport.FailedAllocationOf24BytesShowsItsCountAndExitsMinusOne:FatalReport.EveryShellMessageEndsWithExitCode255WithoutOnExit:FatalReport.DefaultPresenterWritesTheBytesUnconverted"
  # Under an emulator a test that fails is run once more: now and then a death test's parent
  # under a freshly made wine prefix ends without a word (seen once in many runs, never twice in
  # a row). The suites are deterministic, so a fault of the program fails both times.
  repeat=()
  [ -n "$(runner "$target")" ] && repeat=(--repeat until-pass:2)
  if ! env ${filter:+GTEST_FILTER=$filter} ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600 \
      "${repeat[@]}" >"$dir.test.log" 2>&1; then
    cat "$dir.test.log"
    failed+=("$target")
  else
    grep -m1 'tests passed' "$dir.test.log"
  fi
  # shellcheck disable=SC2046
  digests[$target]="$($(runner "$target") "$dir/tests/digest/core_digest$exe" | tr -d '\r')"
  unset WINEPREFIX
done

echo "-- digest of the value path (expected $expected)"
for target in "${targets[@]}"; do
  printf '   %-16s %s\n' "$target" "${digests[$target]}"
  [ "${digests[$target]%% *}" = "$expected" ] || failed+=("$target (digest)")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "cross check failed: ${failed[*]}" >&2
  exit 1
fi

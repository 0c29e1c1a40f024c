#!/usr/bin/env bash
# run.sh [BUILD] [RUNS]: the Windows program's speed under wine, as a markdown table: cold start
# (CreateProcess to the first idle wait for input, after the first paint) and peak working set
# of quillorn.exe against a bare Win32 window with one label, interleaved RUNS times (default
# 15), and one click of 按钮1. BUILD is a Windows build folder (default build-windows-bench),
# configured and built here.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-windows-bench}
runs=${2:-15}
{
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUILLORN_BUILD_UI=OFF -DQUILLORN_BUILD_TESTS=OFF \
    -DQUILLORN_BUILD_BENCH=OFF -DQUILLORN_BUILD_WIN32_TESTS=OFF
  cmake --build "$build" -j2 --target quillorn_win32 quillorn-batch quillorn_win32_bare \
    quillorn_win32_bare_controls quillorn_win32_start_launcher quillorn_win32_click_bench
} >&2
source "$root/scripts/lib/xvfb.sh"
source "$root/scripts/lib/wine.sh"
start_xvfb 1024x768x24
trap 'stop_wine; kill "$XVFB_PID" 2>/dev/null || true' EXIT
prepare_wine_prefix "$build/wine-prefix" 96
winpath() { echo "Z:${1//\//\\}"; }
program=$(winpath "$build/app/win32/quillorn.exe")
bare=$(winpath "$build/bench/win32/quillorn_win32_bare.exe")
controls=$(winpath "$build/bench/win32/quillorn_win32_bare_controls.exe")
"$WINE64" "$build/bench/win32/quillorn_win32_start_launcher.exe" 1 "$program" "$bare" "$controls" >/dev/null  # warm
starts=$("$WINE64" "$build/bench/win32/quillorn_win32_start_launcher.exe" "$runs" "$program" "$bare" "$controls" | tr -d '\r')
clicks=$("$WINE64" "$build/bench/win32/quillorn_win32_click_bench.exe" 1000 | tr -d '\r')
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
qt=$(awk '$1 == "quillorn.exe" {print $2}' <<<"$starts" | median)
bt=$(awk '$1 == "quillorn_win32_bare.exe" {print $2}' <<<"$starts" | median)
qm=$(awk '$1 == "quillorn.exe" {print $3}' <<<"$starts" | median)
bm=$(awk '$1 == "quillorn_win32_bare.exe" {print $3}' <<<"$starts" | median)
ct=$(awk '$1 == "quillorn_win32_bare_controls.exe" {print $2}' <<<"$starts" | median)
cm=$(awk '$1 == "quillorn_win32_bare_controls.exe" {print $3}' <<<"$starts" | median)
echo "### The Windows program under wine"
echo
echo "Printed by \`bench/win32/run.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), on"
echo "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1) ($(nproc) cores, load average"
echo "$(cut -d' ' -f1-3 /proc/loadavg)), $("$WINE64" --version), $(x86_64-w64-mingw32-g++-posix --version | head -n1)."
echo "Cold start: CreateProcess to the program's first idle wait for input (WaitForInputIdle, after"
echo "the window is shown and painted), $runs runs each, interleaved with a bare Win32 window with"
echo "one label; peak working set from GetProcessMemoryInfo."
echo
echo "The third column is the bare window with the program's 27 controls as the system's plain"
echo "EDIT, STATIC and BUTTON windows: what the number of controls alone costs under wine."
echo
echo "| | quillorn.exe | Bare window | Ratio | Bare window, 27 plain controls |"
echo "|---|---|---|---|---|"
awk -v qt="$qt" -v bt="$bt" -v qm="$qm" -v bm="$bm" -v ct="$ct" -v cm="$cm" 'BEGIN {
  printf "| Cold start, median | %.1f ms | %.1f ms | %.2f | %.1f ms |\n", qt, bt, qt / bt, ct
  printf "| Peak working set, median | %.1f MiB | %.1f MiB | %.2f | %.1f MiB |\n", qm / 1024, bm / 1024, qm / bm, cm / 1024
}'
awk '$1 == "click" {c50 = $2; c90 = $3} $1 == "handler" {h50 = $2; h90 = $3}
  END {
    printf "| One click (BM_CLICK to the five texts in place), median / 90th pct | %.0f / %.0f us | | | |\n", c50, c90
    printf "| CalculateHedge alone, median / 90th pct | %.0f / %.0f us | | | |\n", h50, h90
  }' <<<"$clicks"
# The sizes of the files the installer and the zip hold (stripped as they are there).
stripped=$(mktemp -d)
x86_64-w64-mingw32-strip -o "$stripped/quillorn.exe" "$build/app/win32/quillorn.exe"
x86_64-w64-mingw32-strip -o "$stripped/quillorn-batch.exe" "$build/batch/quillorn-batch.exe"
echo
echo "Stripped, as in the installer and the zip: quillorn.exe $(( $(stat -c %s "$stripped/quillorn.exe") / 1024 )) KiB,"
echo "quillorn-batch.exe $(( $(stat -c %s "$stripped/quillorn-batch.exe") / 1024 )) KiB."
rm -rf "$stripped"

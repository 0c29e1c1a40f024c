#!/usr/bin/env bash
# screenshot-windows.sh [BUILD]: docs/screenshot-windows.png, the Win32 window after one
# calculation, under wine's own desktop (which draws the Windows frame and title bar) in a
# virtual X server. BUILD is a Windows build folder (default build-windows).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build-windows}" && pwd)
program="$build/app/win32/quillorn.exe"
[ -f "$program" ] || { echo "screenshot: build the Windows program first ($program)" >&2; exit 1; }
source "$root/scripts/lib/xvfb.sh"
source "$root/scripts/lib/wine.sh"
start_xvfb 1024x768x24
trap 'stop_wine; kill "$XVFB_PID" 2>/dev/null || true' EXIT
prepare_wine_prefix "$build/wine-prefix-screenshot" 96
"$WINE64" explorer /desktop=quillorn,640x480 "$program" >/dev/null 2>&1 &
wid=""
for _ in $(seq 600); do
  wid=$(xdotool search --onlyvisible --name '^Quillorn$' 2>/dev/null | tail -n1) || true
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "screenshot: no window" >&2; exit 1; }
sleep 1
click_at "$wid" 104 56
type_example_row "$wid"
sleep 0.3
xdotool key shift+Tab shift+Tab shift+Tab space  # back to 按钮1 and press it: pointer clicks do not reach it under wine's desktop
sleep 0.3
sleep 0.5
# The outer frame: the desktop centres the 483 x 366 window in its 640 x 480.
mkdir -p "$root/docs"
import -window root -crop 483x366+78+57 "png:$root/docs/screenshot-windows.png"
echo "docs/screenshot-windows.png"

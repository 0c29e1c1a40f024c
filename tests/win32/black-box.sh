#!/usr/bin/env bash
# black-box.sh EXE: the real quillorn.exe under wine, started from another folder with
# arguments it must ignore; the example row typed with xdotool, the results read back through
# the clipboard, then Esc and exit code 0. Needs DISPLAY and WINEPREFIX.
set -euo pipefail
exe=$(readlink -f "$1")
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
fail() { echo "black-box: $*" >&2; exit 1; }
cd /tmp  # the program moves to its own folder
WINEDEBUG=-all "$wine" "$exe" --help /nonsense extra >/dev/null 2>&1 &
pid=$!
wid=""
for _ in $(seq 200); do
  wid=$(xdotool search --onlyvisible --name '^Quillorn$' 2>/dev/null | tail -n1) || true
  [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || fail "no window titled Quillorn"
sleep 0.5
timeout 5 xdotool windowfocus --sync "$wid" >/dev/null 2>&1 || true
# Without a window manager the X window is the client area: 483 x 366 outer less wine's frame.
read -r w h < <(xwininfo -id "$wid" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
[ "$w" -le 483 ] && [ "$w" -ge 460 ] && [ "$h" -le 366 ] && [ "$h" -ge 320 ] || fail "client area $w x $h"
type_example_row "$wid"
sleep 0.3
for box in "408 56 93.1%" "408 128 92.2%" "104 200 51.28" "200 200 31.25" "296 200 28.57"; do
  set -- $box
  got=$(copy_box "$wid" "$1" "$2")
  [ "$got" = "$3" ] || fail "the box at ($1, $2) shows '$got', expected '$3'"
  echo "box at ($1, $2): $got"
done
xdotool key Escape
status=0
timeout 20 tail --pid="$pid" -f /dev/null || { kill "$pid"; fail "still running after Esc"; }
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit code $status after Esc"
echo "black-box: typed, read back, exit code 0 after Esc"

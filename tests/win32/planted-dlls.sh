#!/usr/bin/env bash
# planted-dlls.sh EXE DLL...: puts fake system DLLs (uxtheme.dll, version.dll) beside a copy of
# the program, starts it from that folder as a downloaded .exe is started, closes it with Esc and
# shows that none was loaded (each would leave a "<name>.dll.loaded" file). Needs DISPLAY and
# WINEPREFIX. PLANTED_LOAD_ORDER=n,b makes wine prefer a native DLL for the planted names: wine's
# own user32 and comctl32 then pick both up from the program's folder while they resolve their
# dependencies, a path Windows closes with its known DLLs and the search flags the program sets.
set -euo pipefail
exe=$1; shift
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
folder=$(mktemp -d "${TMPDIR:-/tmp}/quillorn-downloads.XXXXXX")
trap 'rm -rf "$folder"' EXIT
cp "$exe" "$folder/quillorn.exe"
names=()
for dll in "$@"; do
  cp "$dll" "$folder/"
  names+=("$(basename "$dll" .dll)")
done
overrides=$(IFS=,; echo "${names[*]}")
cd "$folder"
WINEDEBUG=-all WINEDLLOVERRIDES="${PLANTED_LOAD_ORDER:+$overrides=$PLANTED_LOAD_ORDER;}mscoree,mshtml=" "$wine" quillorn.exe >/dev/null 2>&1 &
pid=$!
wid=""
for _ in $(seq 200); do
  wid=$(xdotool search --onlyvisible --name '^Quillorn$' 2>/dev/null | tail -n1) || true
  [ -n "$wid" ] && break
  sleep 0.05
done
[ -n "$wid" ] || { kill "$pid" 2>/dev/null; echo "no window with the planted DLLs beside the program" >&2; exit 1; }
sleep 0.5
timeout 5 xdotool windowfocus --sync "$wid" >/dev/null 2>&1 || true
xdotool key Escape
status=0
timeout 20 tail --pid="$pid" -f /dev/null || { kill "$pid"; echo "the program did not end after Esc" >&2; exit 1; }
wait "$pid" || status=$?
[ "$status" = 0 ] || { echo "exit code $status" >&2; exit 1; }
for name in "${names[@]}"; do
  if [ -e "$folder/$name.dll.loaded" ]; then
    echo "the planted $name.dll was loaded" >&2
    exit 1
  fi
  echo "not loaded: $name.dll"
done

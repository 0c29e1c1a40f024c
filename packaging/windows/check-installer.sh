#!/usr/bin/env bash
# check-installer.sh BUILD: under wine (WINEPREFIX, DISPLAY set), the installer runs silently,
# puts quillorn.exe and quillorn-batch.exe in Program Files with a Start-menu entry and a
# registered uninstaller; the program starts from the shortcut's target and ends with 0 after
# Esc, quillorn-batch.exe gives one match's figures; the silent uninstall leaves nothing behind.
# The portable zip's two programs run straight from the unpacked folder.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/wine.sh"
fail() { echo "installer: $*" >&2; exit 1; }
# check_batch EXE: one match from the command line, the window's five texts.
check_batch() {
  local got
  got=$("$WINE64" "$1" --odds 2.10 3.20 3.50 1.95 3.40 3.60) || fail "$1 ended with $?"
  [ "$got" = "93.1%,92.2%,51.28,31.25,28.57" ] || fail "$1 printed '$got'"
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup="$build/packaging/windows/quillorn-$version-setup.exe"
zip="$build/packaging/windows/quillorn-$version-windows-x64.zip"
[ -f "$setup" ] || fail "$setup is missing"
[ -f "$zip" ] || fail "$zip is missing"
drive="$WINEPREFIX/drive_c"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillorn'

# Everything in the prefix but the temporary folders and wine's own caches.
snapshot() {
  (cd "$drive" && find . \( -ipath '*/temp' -o -ipath './windows/logs' -o -ipath './windows/inf' \) -prune -o -print | sort)
}
"$WINESERVER" -w
before=$(snapshot)

"$WINE64" "$setup" /S || fail "the installer ended with $?"
"$WINESERVER" -w
installed="$drive/Program Files/Quillorn/quillorn.exe"
[ -f "$installed" ] || fail "no quillorn.exe in Program Files"
[ -f "$drive/Program Files/Quillorn/uninstall.exe" ] || fail "no uninstaller"
link="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Quillorn.lnk"
[ -f "$link" ] || fail "no Start-menu entry"
"$WINE64" reg query "$key" /v UninstallString 2>/dev/null | grep -qi 'uninstall.exe' \
  || fail "no uninstaller registered under $key"
cmp -s "$installed" "$build/packaging/windows/portable/quillorn.exe" || fail "the installed program is not the built one"
check_batch "$drive/Program Files/Quillorn/quillorn-batch.exe"

# The shortcut's target, as Windows would start it.
target=$( { strings -a "$link"; strings -a -el "$link"; } | grep -i 'quillorn\\quillorn.exe$' | head -n1)
[ -n "$target" ] || fail "the shortcut names no quillorn.exe"
echo "shortcut target: $target"
bash "$here/../../tests/win32/black-box.sh" "$(winepath_unix "$target")" >/dev/null \
  || fail "the program started from the shortcut's target failed"

"$WINE64" "$drive/Program Files/Quillorn/uninstall.exe" /S || fail "the uninstaller ended with $?"
"$WINESERVER" -w
sleep 1
"$WINESERVER" -w
[ ! -e "$drive/Program Files/Quillorn" ] || fail "Program Files\\Quillorn is still there"
[ ! -e "$link" ] || fail "the Start-menu entry is still there"
if "$WINE64" reg query "$key" >/dev/null 2>&1; then fail "the uninstaller is still registered"; fi
after=$(snapshot)
left=$(comm -13 <(echo "$before") <(echo "$after"))
[ -z "$left" ] || fail "left behind: $left"
echo "installer: installed, started from the shortcut, uninstalled, nothing left behind"

# The portable zip: unpack anywhere and run.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
unzip -q "$zip" -d "$folder"
for file in quillorn.exe quillorn-batch.exe README.txt; do
  [ -f "$folder/$file" ] || fail "the zip lacks $file"
done
bash "$here/../../tests/win32/black-box.sh" "$folder/quillorn.exe" >/dev/null || fail "the zip's program failed"
check_batch "$folder/quillorn-batch.exe"
echo "zip: unpacked and run"

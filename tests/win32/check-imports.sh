#!/usr/bin/env bash
# check-imports.sh OBJDUMP EXE: the program imports no DLL beyond Windows's own and carries the
# mitigations Windows checks (ASLR with high entropy, DEP).
set -euo pipefail
objdump=$1 exe=$2
headers=$("$objdump" -p "$exe")
allowed='^(kernel32|user32|gdi32|comctl32|msvcrt|advapi32|shell32|ole32|oleaut32|oleacc|uxtheme)\.dll$'
status=0
while read -r dll; do
  if ! echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$allowed"; then
    echo "imports $dll, which is not one of Windows's own DLLs" >&2
    status=1
  fi
  echo "import: $dll"
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -q "^[[:space:]]*$flag\$" <<<"$headers" || { echo "$exe lacks $flag" >&2; status=1; }
done
# ASLR needs the relocations to move the image.
grep -Eq "^Entry 5 [0-9a-f]+ 0*[1-9a-f][0-9a-f]* Base Relocation Directory" <<<"$headers" || { echo "$exe has no base relocations" >&2; status=1; }
exit $status

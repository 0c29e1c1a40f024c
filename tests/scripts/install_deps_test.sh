#!/usr/bin/env bash
# scripts/install-deps against stand-ins for dpkg, dpkg-query, apt-get and locale that log
# their calls: it must finish a dpkg run cut off half-way before it asks apt-get for anything
# (apt-get refuses with exit 100 otherwise), and leave a sound dpkg alone.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/install-deps"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/admin/updates"
log="$work/calls"
for tool in dpkg apt-get; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$log" >"$work/bin/$tool"
done
# dpkg --audit names a half-configured package while the journal holds an entry.
cat >>"$work/bin/dpkg" <<STUB
[ "\$1" = --audit ] && [ -n "\$(ls -A "$work/admin/updates")" ] && echo " man-db  half configured"
[ "\$1" = --configure ] && rm -f "$work/admin/updates"/*
exit 0
STUB
# Every package is installed but one, so apt-get is asked for it.
printf '#!/bin/sh\n[ "$3" = wanted-missing ] || printf "install ok installed"\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho de_DE.utf8\n' >"$work/bin/locale"
# Not root: the script's sudo must reach the stand-ins too, never the machine's own dpkg.
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin"/*
printf 'wanted-present\nwanted-missing # a comment\n' >"$work/list.txt"

failures=0
check() {  # check NAME JOURNAL_ENTRY EXPECTED_CALLS
  rm -f "$log" "$work/admin/updates"/*
  [ -z "$2" ] || echo "$2" >"$work/admin/updates/0000"
  PATH="$work/bin:$PATH" DPKG_ADMINDIR="$work/admin" QUILLORN_SKIP_INSTALL=0 \
    bash "$script" "$work/list.txt" >/dev/null
  local calls; calls=$(grep -v -- '--audit' "$log" | tr '\n' ';')
  if [ "$calls" = "$3" ]; then echo "ok   $1"; else
    echo "FAIL $1: calls were '$calls', expected '$3'"; failures=$((failures + 1)); fi
}
check "an interrupted dpkg run is finished before apt-get" "man-db 2.11.2-2" \
  "dpkg --configure -a;apt-get update -qq;apt-get install -y -qq --no-install-recommends wanted-missing;"
check "a sound dpkg is left alone" "" \
  "apt-get update -qq;apt-get install -y -qq --no-install-recommends wanted-missing;"
exit $((failures > 0))

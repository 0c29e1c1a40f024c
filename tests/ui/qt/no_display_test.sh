# The real program where no display can be opened (a remote shell, a broken session): the failed
# start's report on standard error, after whatever Qt says of the display, and exit code -1 (255),
# not Qt's own fatal message and an abort.
#   no_display_test.sh PROGRAM
set -eu
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 30 "$program" \
  </dev/null >"$work/out" 2>"$work/err" || status=$?
report=$(printf '错误: 运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n' | od -An -tx1)
ending=$(tail -c "$(printf '错误: 运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n' | wc -c)" "$work/err" | od -An -tx1)
failed=0
[ "$status" = 255 ] || { echo "FAILED: exit status $status, expected 255" >&2; failed=1; }
[ "$ending" = "$report" ] || { echo "FAILED: standard error does not end in the report:" >&2; failed=1; }
if grep -q 'Reinstalling the application' "$work/err"; then
  echo "FAILED: Qt's own fatal message is on standard error" >&2
  failed=1
fi
[ -s "$work/out" ] && { echo "FAILED: standard output is not empty" >&2; failed=1; }
if [ "$failed" = 1 ]; then
  cat "$work/err" >&2
  exit 1
fi
echo "no display: the report and exit status 255"

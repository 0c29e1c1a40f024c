# Hostile input through the window: what the hostile tests measure as they run (offscreen).
# targets: ui_hostile_paste_test ui_hostile_test
set -euo pipefail
source "$QUILLORN_ROOT/scripts/lib/report.sh"
tests=$QUILLORN_BENCH_BUILD/tests/ui/qt

echo "### Hostile input"
echo
echo "What the hostile-input tests print as they run (Release build, Qt's offscreen platform):"
echo
{
  QT_QPA_PLATFORM=offscreen pinned "$tests/ui_hostile_paste_test" 2>/dev/null
  QT_QPA_PLATFORM=offscreen pinned "$tests/ui_hostile_test" --gtest_filter='HostileClicksTest.*' 2>/dev/null
} | sed -n -e 's/^\[ measured \]   */  - /p' -e 's/^\[ measured \] /- /p'

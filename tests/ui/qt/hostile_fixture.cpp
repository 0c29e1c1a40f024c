/*
 * Drives the window fixture the way the hostile-input tests need. Input boxes are written either
 * directly or through the clipboard with a real Ctrl+V, and the button gets a real mouse click.
 * Results are read back two ways: as the text the output boxes show, and as the bytes
 * GetControlText hands out for a box.
 */
#include "hostile_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <fstream>
#include <unistd.h>

#include "app/platform.h"
#include "app/program_entry.h"
#include "ui/window_definition.h"

namespace quillorn::qt::testing {

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total_pages = 0;
  std::size_t resident_pages = 0;
  // The second field of statm is the resident size in pages, so it is multiplied by the page size;
  // if the file cannot be read both counts stay 0 and the result is 0.
  statm >> total_pages >> resident_pages;
  return resident_pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void HostileTest::FillInputs(const std::array<const char*, 6>& odds) {
  for (std::size_t i = 0; i < odds.size(); ++i) {
    Box(kInputBoxes[i])->setText(QString::fromUtf8(odds[i]));
  }
}

void HostileTest::PasteInto(int n, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  ASSERT_EQ(QGuiApplication::clipboard()->text().size(), text.size());
  Box(n)->setFocus(Qt::MouseFocusReason);
  // Selecting everything first makes the paste replace the box's text instead of inserting at the
  // cursor.
  Box(n)->selectAll();
  Key(Qt::Key_V, Qt::ControlModifier);
}

void HostileTest::Click() { QTest::mouseClick(Button(), Qt::LeftButton); }

Results HostileTest::Shown() const {
  Results shown;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    shown[i] = Box(kOutputBoxes[i])->text().toStdString();
  }
  return shown;
}

std::string HostileTest::Handed(int n) const {
  const Text text = GetControlText(kMainWindowId, BoxName(n));
  return std::string(text.view());
}

}  // namespace quillorn::qt::testing

// Pasting into the boxes: the table of pasted texts every front-end pastes
// (tests/ui/paste_cases.h), each by the keyboard with the box's text and the five figures after the
// click; then Shift+Insert and the context menu take the same rule, and a read-only box takes no
// paste. (The middle button's paste of X11's selection is tested under a real X server,
// scripts/check.d/20-ui.sh.)
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <string>

#include "app/platform.h"
#include "hostile_fixture.h"
#include "tests/ui/paste_cases.h"

namespace quillorn::qt::testing {
namespace {

using ui::testing::kPasteBox;
using ui::testing::kPasteCases;
using ui::testing::kPasteRow;
using ui::testing::LongText;
using ui::testing::PasteCase;

QString Q(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

Results ResultsOf(const PasteCase& c) {
  Results results;
  for (std::size_t i = 0; i < results.size(); ++i) results[i] = std::string(c.shown[i]);
  return results;
}

class PasteTest : public HostileTest {
 protected:
  // The row in the six boxes, the whole of 编辑框2 selected with the focus in it.
  void SelectThePasteBox() {
    FillInputs(kPasteRow);
    Box(kPasteBox)->setFocus(Qt::MouseFocusReason);
    Box(kPasteBox)->selectAll();
  }
};

TEST_F(PasteTest, SharedCasesByCtrlV) {
  for (const PasteCase& c : kPasteCases) {
    SCOPED_TRACE(c.what);
    FillInputs(kPasteRow);
    PasteInto(kPasteBox, Q(LongText(c.pasted)));
    EXPECT_TRUE(Box(kPasteBox)->text() == Q(LongText(c.kept)))
        << Box(kPasteBox)->text().left(40).toStdString();
    Click();
    EXPECT_EQ(Shown(), ResultsOf(c));
  }
}

// The other keys and the context menu paste by the same rule; without a selection the line goes
// in at the caret.
TEST_F(PasteTest, ShiftInsertAndTheContextMenuTakeTheSameRule) {
  QGuiApplication::clipboard()->setText(QStringLiteral("2.5\r\n3"));
  SelectThePasteBox();
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Box(kPasteBox)->text(), QStringLiteral("2.5"));

  SelectThePasteBox();
  QContextMenuEvent menu_request(QContextMenuEvent::Keyboard, QPoint(4, 16),
                                 Box(kPasteBox)->mapToGlobal(QPoint(4, 16)));
  QApplication::sendEvent(Box(kPasteBox), &menu_request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
  }
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  menu->close();
  EXPECT_EQ(Box(kPasteBox)->text(), QStringLiteral("2.5"));

  Box(kPasteBox)->setCursorPosition(1);
  QGuiApplication::clipboard()->setText(QStringLiteral("9\n8"));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Box(kPasteBox)->text(), QStringLiteral("29.5"));
  Click();
  EXPECT_EQ(Box(10)->text(), QStringLiteral("3.39"));
}

TEST_F(PasteTest, ReadOnlyBoxTakesNoPaste) {
  SetControlText(kMainWindowId, BoxName(4), "93.1%");
  QGuiApplication::clipboard()->setText(QStringLiteral("\n2.5"));
  Box(4)->setFocus(Qt::MouseFocusReason);
  Box(4)->selectAll();
  Key(Qt::Key_V, Qt::ControlModifier);
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Box(4)->text(), QStringLiteral("93.1%"));
}

}  // namespace
}  // namespace quillorn::qt::testing

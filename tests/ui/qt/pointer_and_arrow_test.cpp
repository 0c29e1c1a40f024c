// The pointer in an edit box and the arrow keys, by the cases every front-end runs.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "tests/ui/pointer_and_arrow_cases.h"
#include "window_fixture.h"

namespace quillorn::qt::testing {
namespace {

namespace cases = ui::testing;

class PointerAndArrowTest : public WindowTest {
 protected:
  QWidget* Control(int n) const {
    return n == cases::kButton ? static_cast<QWidget*>(Button()) : Box(n);
  }

  // Runs one press (and release) in box `n` at height y; the box holds "2.5", caret at its end.
  void PressAt(int n, int y, int focus_before, bool drag) {
    EditBox* box = Box(n);
    box->setText(QStringLiteral("2.5"));
    box->setCursorPosition(3);
    box->deselect();
    Control(focus_before)->setFocus();
    ASSERT_EQ(Focused(), Control(focus_before));
    box->repaint();  // the box lays its line out as it paints: where "2.5" stands now
    const QPoint at(box->width() / 2, y);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, at);

    if (drag) {
      // The move as the box gets it while the button is held (the press grabbed the pointer).
      const QPointF to(2, y);
      QMouseEvent move(QEvent::MouseMove, to, box->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(box, &move);

      QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(2, y));
    } else {
      QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, at);
    }
  }

  // What the press must have done: the focus and caret on the line, nothing in a band.
  void ExpectOutcome(int n, int y, int focus_before, bool drag, const char* what) {
    EditBox* box = Box(n);
    const bool line = cases::ReachesTheLine(box->TextArea(), y);
    EXPECT_EQ(box->text(), QStringLiteral("2.5")) << what;
    if (line) {
      EXPECT_EQ(Focused(), box) << what << " at row " << y;
      EXPECT_EQ(box->hasSelectedText(), drag) << what << " at row " << y;
    } else {
      EXPECT_EQ(Focused(), Control(focus_before)) << what << " at row " << y;
      EXPECT_EQ(box->cursorPosition(), 3) << what << " at row " << y;
      EXPECT_FALSE(box->hasSelectedText()) << what << " at row " << y;
    }
  }
};

TEST_F(PointerAndArrowTest, APressInABandIsTheFramesAndOnTheLineTheBoxs) {
  for (const cases::BoxClickCase& c : cases::kBoxClickCases) {
    const int y = cases::RowIn(Box(c.box)->height(), c.row);
    PressAt(c.box, y, c.focus_before, c.drag);
    ExpectOutcome(c.box, y, c.focus_before, c.drag, c.what);
  }
  // The example is a band on this desktop's default font: both named rows are frame.
  const ui::TextArea area = Box(2)->TextArea();
  EXPECT_FALSE(cases::ReachesTheLine(area, 3));
  EXPECT_FALSE(cases::ReachesTheLine(area, Box(2)->height() - 5));
}

TEST_F(PointerAndArrowTest, EveryRowOfABoxWithAndWithoutTheFocus) {
  const int n = cases::kEveryRowBox;
  int on_line = 0;
  for (const int focus_before : {n, 1}) {
    for (int y = 0; y < Box(n)->height(); ++y) {
      PressAt(n, y, focus_before, false);
      ExpectOutcome(n, y, focus_before, false, focus_before == n ? "focused" : "not focused");
      on_line += cases::ReachesTheLine(Box(n)->TextArea(), y) ? 1 : 0;
    }
  }
  EXPECT_EQ(on_line, 2 * Box(n)->fontMetrics().height());  // one line high, no more
}

TEST_F(PointerAndArrowTest, ArrowKeysMoveNoFocusAndPressNothing) {
  const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
  for (const int n : cases::kArrowControls) {
    for (std::size_t k = 0; k < std::size(cases::kArrows); ++k) {
      Control(n)->setFocus();
      Key(keys[k]);
      EXPECT_EQ(Focused(), Control(n)) << cases::kArrowNames[k] << " on control " << n;
    }
  }
  EXPECT_EQ(clicks_, 0);
  // The walk: the button, the four arrows, then a digit typed goes nowhere near 编辑框5.
  Button()->setFocus();
  for (const Qt::Key key : keys) Key(key);
  Type(QStringLiteral("8"));
  EXPECT_EQ(Focused(), Button());
  EXPECT_EQ(Box(5)->text(), QString());
}

}  // namespace
}  // namespace quillorn::qt::testing

// The window on a desktop whose default font is large: boxes too low for one line are made one
// line and two frame edges high, and the button's caption goes on over further lines instead of
// being cut off. With the ordinary font both stay as they are.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/qt/button.h"
#include "window_fixture.h"

namespace quillorn::qt::testing {
namespace {

// The button drawn by the style alone: a plain QPushButton of the same caption and size beside
// it on the same window.
QImage PlainButton(QPushButton* like) {
  QPushButton plain(like->text(), like->parentWidget());
  plain.setAutoDefault(false);
  plain.setGeometry(like->geometry());
  plain.show();
  return plain.grab().toImage();
}

class LargeFontTest : public WindowTest {
 protected:
  void SetUp() override {
    ordinary_ = QApplication::font();
    QFont large = ordinary_;
    large.setPixelSize(40);
    QApplication::setFont(large);
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    QApplication::setFont(ordinary_);
  }
  QFont ordinary_;
};

TEST_F(LargeFontTest, ABoxTooLowIsMadeOneLineAndTwoEdgesHighKeepingWidthAndPlace) {
  for (int n = 1; n <= 11; ++n) {
    EditBox* box = Box(n);
    const ui::ControlDefinition& stored =
        MainWindowDefinition().controls[static_cast<std::size_t>(n <= 4 ? n - 1 : n)];
    ASSERT_STREQ(stored.name, BoxName(n).c_str());
    const int line = box->fontMetrics().height();
    ASSERT_GT(line + 4, 32) << "the font is not large enough to show the rule";
    const int edge = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    ASSERT_GT(edge, 0);
    EXPECT_EQ(box->geometry(), QRect(stored.left, stored.top, stored.width, line + 2 * edge)) << n;
    // Exactly one line between the frame's edges: no band above or below it.
    EXPECT_EQ(box->TextArea(), (ui::TextArea{edge, edge + line})) << n;
  }
}

TEST_F(LargeFontTest, TheButtonsCaptionGoesOnOverFurtherLinesInsideTheButton) {
  QPushButton* button = Button();
  const QFontMetrics metrics = button->fontMetrics();
  ASSERT_GT(metrics.horizontalAdvance(button->text()), button->width());
  // Two characters a line: "理论" over "对冲".
  const int wrapped =
      metrics.boundingRect(button->rect(), qt::Button::CaptionFlags(), button->text()).height();
  EXPECT_GT(wrapped, metrics.height());
  EXPECT_LT(wrapped, 3 * metrics.height());
  // Drawn so: each line is narrower than the button, so the ink keeps off both sides, where a
  // plain push button's one line runs past them and is cut.
  const QRect inner = button->rect().adjusted(3, 3, -3, -3);
  const QRect ink = InkBox(button, inner, 96);
  ASSERT_TRUE(ink.isValid());
  EXPECT_GT(ink.left(), inner.left() + 4);
  EXPECT_LT(ink.right(), inner.right() - 4);
  QPushButton plain(button->text(), window_);
  plain.setGeometry(button->geometry());
  plain.show();
  const QRect cut = InkBox(&plain, inner, 96);
  EXPECT_LE(cut.left(), inner.left() + 1);
}

using OrdinaryFontTest = WindowTest;

TEST_F(OrdinaryFontTest, BoxesKeepTheirHeightAndTheButtonDrawsAsAPlainPushButton) {
  for (int n = 1; n <= 11; ++n) EXPECT_EQ(Box(n)->height(), 32) << n;
  QPushButton* button = Button();
  Box(1)->setFocus();  // the button without the focus frame, like the plain one
  ASSERT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
  EXPECT_EQ(button->grab().toImage(), PlainButton(button));
}

TEST_F(OrdinaryFontTest, TheIconIsGivenBeforeTheWindowIsShown) {
  MainWindow hidden(MainWindowDefinition(), nullptr);
  EXPECT_FALSE(hidden.isVisible());
  EXPECT_FALSE(hidden.windowIcon().isNull());
  EXPECT_EQ(hidden.windowIcon().availableSizes(), window_->windowIcon().availableSizes());
}

}  // namespace
}  // namespace quillorn::qt::testing

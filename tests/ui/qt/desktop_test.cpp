// The window among the desktop's tools: the packaging's icon at every size asked for, the names and
// states a screen reader reads, and text committed by an input method.
#include <QAccessible>
#include <QIcon>
#include <QImage>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <array>
#include <vector>

#include "window_fixture.h"

namespace quillorn::qt::testing {
namespace {

using DesktopTest = WindowTest;

// Loads the packaging's PNG drawn for `side` pixels and converts it to premultiplied ARGB32, so
// that `QImage` equality compares pixels rather than failing on a format difference; a missing
// file gives a null image.
QImage Packaged(int side) {
  return QImage(
             QStringLiteral(QUILLORN_SOURCE_DIR "/packaging/icons/png/quillorn-%1.png").arg(side))
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Brings a pixmap into the same format as `Packaged`, so the two can be compared with `==`.
QImage Premultiplied(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Offered to the window system up to 128, each size the packaging's own drawing.
TEST_F(DesktopTest, WindowIconOffersThePackagingIconUpTo128) {
  const QIcon icon = window_->windowIcon();
  std::vector<int> sizes;
  // Every offered size must be square, so only the width is kept for the list compared below.
  for (const QSize& size : icon.availableSizes()) {
    EXPECT_EQ(size.width(), size.height());
    sizes.push_back(size.width());
  }
  // `availableSizes` promises no order, so the list is sorted before it is compared with the
  // ascending expected list.
  std::sort(sizes.begin(), sizes.end());
  ASSERT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128}));
  for (const int side : sizes) {
    ASSERT_FALSE(Packaged(side).isNull()) << side;
    // At a size the icon holds, the pixmap must be that drawing unchanged, pixel for pixel.
    EXPECT_EQ(Premultiplied(icon.pixmap(QSize(side, side))), Packaged(side)) << side;
  }
}

// Any size asked for comes from the nearest drawing at least as large, scaled down, never up.
TEST_F(DesktopTest, WindowIconDrawsAnyAskedSizeFromTheNextDrawingUp) {
  const QIcon icon = window_->windowIcon();
  EXPECT_EQ(Premultiplied(icon.pixmap(QSize(256, 256))), Packaged(256));
  // 256 is the largest drawing, so a 512 request still gives the 256 image and is not enlarged;
  // `actualSize` on the next line reports that 256.
  EXPECT_EQ(Premultiplied(icon.pixmap(QSize(512, 512))), Packaged(256));
  EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(256, 256));
  // 40 lies between the 32 and 48 drawings, so the expected picture is the 48 drawing
  // smooth-scaled down to 40.
  EXPECT_EQ(Premultiplied(icon.pixmap(QSize(40, 40))),
            Premultiplied(QPixmap::fromImage(Packaged(48))
                              .scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  // The icon keeps its square shape inside the asked box: a 40x30 request fits at 30x30.
  EXPECT_EQ(icon.actualSize(QSize(40, 30)), QSize(30, 30));
  // The greyed form is the style's, from the same drawing.
  const QPixmap greyed = icon.pixmap(QSize(32, 32), QIcon::Disabled);
  // The reference is an icon built from the 32 drawing alone, so both sides go through the same
  // style's disabled rendering.
  EXPECT_EQ(Premultiplied(greyed),
            Premultiplied(
                QIcon(QPixmap::fromImage(Packaged(32))).pixmap(QSize(32, 32), QIcon::Disabled)));
  // The greyed form must differ from the plain drawing, otherwise the equality above would hold
  // even without any greying.
  EXPECT_NE(Premultiplied(greyed), Packaged(32));
}

TEST_F(DesktopTest, ScreenReaderNamesEachControlByItsHeadings) {
  struct Case {
    int box;  // 0 for 按钮1
    const char* name;
  };
  const Case cases[] = {
      {1, "1组 概率1"},  {2, "1组 概率2"},   {3, "1组 概率3"},   {4, "1组 返还概率1"},
      {5, "2组 概率4"},  {6, "2组 概率5"},   {7, "2组 概率6"},   {8, "2组 返还概率2"},
      {9, "对冲 结果1"}, {10, "对冲 结果2"}, {11, "对冲 结果3"}, {0, "理论对冲"},
  };
  for (const Case& c : cases) {
    // Box number 0 stands for the button; the cast gives both branches of the conditional the
    // common type `QWidget*`.
    QWidget* widget = c.box == 0 ? static_cast<QWidget*>(Button()) : Box(c.box);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr) << c.name;
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(accessible->role(), c.box == 0 ? QAccessible::Button : QAccessible::EditableText)
        << c.name;
    // Boxes 4 and 8 to 11 are the read-only output boxes; the same rule appears in `IsOutput` in
    // the edit box tests.
    const bool output = c.box == 4 || c.box >= 8;
    EXPECT_EQ(accessible->state().readOnly, output) << c.name;
    EXPECT_TRUE(accessible->state().focusable) << c.name;
  }
}

TEST_F(DesktopTest, ScreenReaderReadsEachLabelAsStaticText) {
  for (int n = 1; n <= 15; ++n) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(LabelNumber(n));
    ASSERT_NE(accessible, nullptr) << n;
    EXPECT_EQ(accessible->role(), QAccessible::StaticText) << n;
    EXPECT_EQ(accessible->text(QAccessible::Name), LabelNumber(n)->text()) << n;
    EXPECT_FALSE(accessible->state().focusable) << n;
  }
  // Label 7 is checked against literal text, so a label whose name merely equals a wrong text
  // would still fail here.
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(LabelNumber(7))->text(QAccessible::Name).toStdString(),
      "返还概率1");
}

// What a Chinese input method sends when the user picks a candidate: a preedit while composing,
// then the chosen text as the commit string.
void Compose(QWidget* box, const QString& preedit, const QString& commit) {
  // The preedit event carries no attributes; the commit arrives as a second event, matching the
  // order in which an input method sends them.
  QInputMethodEvent composing(preedit, {});
  QApplication::sendEvent(box, &composing);
  QInputMethodEvent committed;
  committed.setCommitString(commit);
  QApplication::sendEvent(box, &committed);
}

TEST_F(DesktopTest, CommittedTextLandsAsTypedAndComputesLikeTypedText) {
  // Index 0 (box 1) is skipped by the loop because its text arrives through `Compose` instead of
  // typing.
  constexpr std::array<int, 6> kInputs = {1, 2, 3, 5, 6, 7};
  const char* odds[] = {"２．５", " 3.2abc", "2,5", "1.5625", "3.125", "3.125"};
  for (std::size_t i = 1; i < kInputs.size(); ++i) {
    TypeInto(kInputs[i], QString::fromUtf8(odds[i]));
  }
  Box(1)->setFocus();
  QSignalSpy notified(Box(1), &EditBox::TextChangeNotified);
  Compose(Box(1), QStringLiteral("er"), QString::fromUtf8(odds[0]));
  EXPECT_EQ(Box(1)->text().toStdString(), "２．５");
  // Committing the three full-width characters leaves the caret after them, at position 3.
  EXPECT_EQ(Box(1)->cursorPosition(), 3);
  // The preedit must not notify; only the commit counts, once.
  EXPECT_EQ(notified.count(), 1);

  QTest::mouseClick(Button(), Qt::LeftButton);
  const char* shown[] = {"82.5%", "78.1%", "64", "31.25", "50"};
  constexpr std::array<int, 5> kOutputs = {4, 8, 9, 10, 11};
  for (std::size_t i = 0; i < kOutputs.size(); ++i) {
    EXPECT_EQ(Box(kOutputs[i])->text().toStdString(), shown[i]) << kOutputs[i];
  }
}

TEST_F(DesktopTest, InputMethodIsOffInReadOnlyBoxesAndItsCommitChangesNothing) {
  for (int n = 1; n <= 11; ++n) {
    const bool output = n == 4 || n >= 8;
    // The query asks the box itself whether an input method may be used on it; only input boxes
    // answer yes.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(Box(n), &query);
    EXPECT_EQ(query.value(Qt::ImEnabled).toBool(), !output) << n;
    if (!output) continue;
    // A known text is written first, so that any change made by the commit would show in the check
    // below.
    Box(n)->ReplaceText(QStringLiteral("93.1%"));
    Box(n)->setFocus();
    QSignalSpy notified(Box(n), &EditBox::TextChangeNotified);
    Compose(Box(n), QStringLiteral("er"), QString::fromUtf8("２．５"));
    EXPECT_EQ(Box(n)->text().toStdString(), "93.1%") << n;
    EXPECT_EQ(notified.count(), 0) << n;
  }
}

}  // namespace
}  // namespace quillorn::qt::testing

// The window's own keys: Tab and Shift+Tab with wrap-around, Esc, and what it leaves alone.
#include <QApplication>
#include <QTest>
#include <vector>

#include "app/platform.h"
#include "ui/qt/window_shell.h"
#include "window_fixture.h"

namespace quillorn::qt::testing {
namespace {

using KeysTest = WindowTest;

// 编辑框1-4, 按钮1, 编辑框5-11.
std::vector<QWidget*> ExpectedTabOrder(const KeysTest&, MainWindow& window) {
  // Twelve stops in all: the button sits between 编辑框4 and 编辑框5, found by its code page 936 name
  // like the boxes.
  std::vector<QWidget*> order;
  for (int n = 1; n <= 4; ++n) order.push_back(window.FindEditBox(BoxName(n)));
  order.push_back(window.FindControl(Cp936("按钮1")));
  for (int n = 5; n <= 11; ++n) order.push_back(window.FindEditBox(BoxName(n)));
  return order;
}

TEST_F(KeysTest, TabVisitsBoxesAndButtonInOrderAndWrapsToTheFirst) {
  const std::vector<QWidget*> order = ExpectedTabOrder(*this, *window_);
  ASSERT_EQ(window_->tab_stops(), order);
  ASSERT_EQ(Focused(), order[0]);
  // The step runs up to order.size() inclusive, so the last Tab lands on index 0 and checks the
  // wrap back to the first box.
  for (std::size_t step = 1; step <= order.size(); ++step) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), order[step % order.size()]) << "after Tab number " << step;
  }
}

TEST_F(KeysTest, ShiftTabGoesBackAndWrapsToTheLast) {
  const std::vector<QWidget*> order = ExpectedTabOrder(*this, *window_);
  // Keyboards deliver Shift+Tab as Backtab with Shift; some as Tab with Shift.
  for (const int key : {int(Qt::Key_Backtab), int(Qt::Key_Tab)}) {
    // Focus starts on the first stop for each key; step 1 must reach the last stop (index size-1),
    // and step size comes back to index 0.
    order[0]->setFocus();
    for (std::size_t step = 1; step <= order.size(); ++step) {
      Key(key, Qt::ShiftModifier);
      EXPECT_EQ(Focused(), order[(order.size() - step) % order.size()]) << step;
    }
  }
}

TEST_F(KeysTest, TabWithCtrlAltOrTheLogoKeyMovesNothing) {
  Box(2)->setFocus();
  const std::pair<int, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Tab, Qt::ControlModifier},
      {Qt::Key_Tab, Qt::AltModifier},
      {Qt::Key_Tab, Qt::MetaModifier},
      {Qt::Key_Backtab, Qt::ShiftModifier | Qt::MetaModifier}};
  for (const auto& [key, modifiers] : keys) {
    Key(key, modifiers);
    EXPECT_EQ(Focused(), Box(2)) << std::hex << key << " with " << modifiers;
  }
}

TEST_F(KeysTest, EscClosesTheWindowFromEveryControlThatTakesTheFocus) {
  const std::size_t stops = window_->tab_stops().size();
  for (std::size_t i = 0; i < stops; ++i) {
    // Esc destroys the window, so every pass after the first needs a freshly loaded one before
    // stop i can take the focus.
    if (i > 0) ReloadWindow();
    window_->tab_stops()[i]->setFocus();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible()) << i;
    // The window is hidden at once, but its deletion is deferred; only after the flush does the
    // guarded window_ read as null.
    FlushDeletions();
    EXPECT_TRUE(window_.isNull()) << i;
    EXPECT_EQ(OpenWindowCount(), 0u) << i;
  }
}

TEST_F(KeysTest, EscWithShiftOrCtrlLeavesTheWindowOpen) {
  Key(Qt::Key_Escape, Qt::ShiftModifier);
  Key(Qt::Key_Escape, Qt::ControlModifier);
  // Flushing first means a deferred deletion from either key would show up as a null window_.
  FlushDeletions();
  ASSERT_FALSE(window_.isNull());
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(KeysTest, EnterNeitherPressesTheButtonNorMovesTheFocus) {
  for (QWidget* control : window_->tab_stops()) {
    control->setFocus();
    Key(Qt::Key_Return);
    // Both the main Return key and the keypad Enter are tried on every stop, the button included;
    // clicks_ staying 0 shows neither pressed it.
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Focused(), control);
  }
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(Button()->isDefault());
  EXPECT_FALSE(Button()->autoDefault());
}

TEST_F(KeysTest, SpaceOnTheButtonClicksItOnce) {
  Button()->setFocus();
  // Space on the focused button clicks it once and leaves the focus where it was.
  Key(Qt::Key_Space);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(Focused(), Button());
}

TEST_F(KeysTest, MouseClickOnTheButtonClicksItOnce) {
  QTest::mouseClick(Button(), Qt::LeftButton);
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace quillorn::qt::testing

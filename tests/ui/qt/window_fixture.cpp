/*
 * Supplies the window tests' fixture and helpers for names and pixels. SetUp reads the stored
 * definitions with the click handler bound to CountedCalculation, which bumps the static clicks_
 * before running the hedge calculation, then ReloadWindow opens the main window and waits until it
 * is active. TearDown closes it, flushes the deferred delete so the window is really destroyed,
 * checks that no window is left open and forgets the definitions. Box, Button and LabelNumber find
 * controls by code page 936 names built with Cp936, and Type, TypeInto and Key send key events to
 * whichever widget holds the focus.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <QKeyEvent>
#include <QTest>

#include "app/platform.h"
#include "app/program_entry.h"
#include "ui/qt/text_boundary.h"
#include "ui/qt/window_shell.h"

namespace quillorn::qt::testing {

// Static so that CountedCalculation, a plain function bound without an object, can reach it; SetUp
// resets it for each test.
int WindowTest::clicks_ = 0;

namespace {
void CountedCalculation() {
  ++WindowTest::clicks_;
  CalculateHedge();
}
// The table's one entry binds the hedge handler; SetUp passes it to ReadWindowDefinitions.
constexpr HandlerBinding kBindings[] = {{Handler::kCalculateHedge, &CountedCalculation}};
}  // namespace

std::string Cp936(const char* utf8) { return ToCodePage936(QString::fromUtf8(utf8)); }
// The number goes after the encoded prefix as ASCII digits, so BoxName(10) is the prefix's bytes
// followed by "10".
std::string BoxName(int n) { return Cp936("编辑框") + std::to_string(n); }
std::string LabelName(int n) { return Cp936("标签") + std::to_string(n); }

// Scans each pixel of the widget's grabbed picture within inner and keeps the extreme coordinates
// of those darker than darkest; left and top start past the far edges and right and bottom at -1
// so the first dark pixel sets all four.
QRect InkBox(QWidget* widget, QRect inner, int darkest) {
  const QImage image = widget->grab().toImage();
  if (inner.isEmpty()) inner = image.rect();
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    for (int x = inner.left(); x <= inner.right(); ++x) {
      if (image.pixelColor(x, y).lightness() < darkest) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  // right is still -1 only when no pixel was dark.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

int SunkenEdgeFaults(EditBox* box) {
  const QImage image = box->grab().toImage();
  // line and edge are in device pixels: at a ratio of 2 each line is 2 device pixels wide and the
  // whole edge 4.
  const int scale = static_cast<int>(image.devicePixelRatio());
  const QPalette& colours = box->palette();
  const int w = image.width();
  const int h = image.height();
  const int line = scale;      // one logical pixel
  const int edge = 2 * scale;  // the two lines
  const TextArea area = box->TextArea();
  int faults = 0;
  const auto expect = [&](int x, int y, QPalette::ColorRole role) {
    const QColor got = image.pixelColor(x, y);
    const QColor wanted = colours.color(QPalette::Active, role);
    // Full RGBA is compared, so any colour or alpha difference counts.
    if (got.rgba() == wanted.rgba()) return;
    // Every mismatch is counted but only the first four are reported, so a wholly wrong edge does
    // not flood the log.
    if (++faults <= 4) {
      ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << got.name().toStdString()
                    << ", expected " << wanted.name().toStdString();
    }
  };
  // Rows and columns below line are the outer line, those from line to edge the inner; each side
  // is sampled at a few points starting at edge, away from the corners where the lines meet.
  for (int i = 0; i < edge; ++i) {
    const bool outer = i < line;
    const auto top_left = outer ? QPalette::Dark : QPalette::Shadow;
    const auto bottom_right = outer ? QPalette::Light : QPalette::Midlight;
    for (const int x : {edge, w / 3, w / 2, w - edge - 1}) {
      expect(x, i, top_left);
      expect(x, h - 1 - i, bottom_right);
    }
    for (const int y : {edge, h / 2, h - edge - 1}) {
      expect(i, y, top_left);
      expect(w - 1 - i, y, bottom_right);
    }
  }
  // Between the edge and the text area, above and below it, the sampled columns must show the Base
  // colour; the text area is in logical pixels, hence the scaling.
  for (const int x : {edge, w / 2, w - edge - 1}) {
    for (int y = edge; y < area.top * scale; ++y) expect(x, y, QPalette::Base);
    for (int y = area.bottom * scale; y < h - edge; ++y) expect(x, y, QPalette::Base);
  }
  return faults;
}

void WindowTest::SetUp() {
  clicks_ = 0;
  // The bindings have to be read before LoadWindow, since the controls take their click routines
  // from these definitions.
  ASSERT_TRUE(ReadWindowDefinitions(StoredWindowDefinitions(), kBindings));
  ReloadWindow();
}

void WindowTest::TearDown() {
  if (window_) window_->close();
  // A close leaves the deletion posted; running it here destroys the window now, so
  // OpenWindowCount can reach zero.
  FlushDeletions();
  EXPECT_EQ(OpenWindowCount(), 0u);
  ForgetWindowDefinitions();
}

void WindowTest::ReloadWindow() {
  if (window_) window_->close();
  FlushDeletions();
  LoadWindow(kMainWindowId);
  // window_ is a QPointer, so it becomes null by itself once this window is deleted.
  window_ = FindOpenWindow(kMainWindowId);
  ASSERT_NE(window_, nullptr);
  // Waits up to five seconds so tests that depend on focus begin with the window active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_, 5000));
}

void WindowTest::FlushDeletions() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

EditBox* WindowTest::Box(int n) const { return window_->FindEditBox(BoxName(n)); }
QPushButton* WindowTest::Button() const {
  return qobject_cast<QPushButton*>(window_->FindControl(Cp936("按钮1")));
}
Label* WindowTest::LabelNumber(int n) const {
  return dynamic_cast<Label*>(window_->FindControl(LabelName(n)));
}
QWidget* WindowTest::Focused() const { return QApplication::focusWidget(); }

void WindowTest::Type(const QString& text) {
  // QTest::keyClicks gives up on characters outside Latin-1, so each character (a surrogate
  // pair as one) goes as a key event carrying its text.
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A high surrogate with a unit after it goes out together with that unit as one piece, one at
    // the very end goes alone; the loop's ++i plus width - 1 then steps past the piece.
    const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString piece = text.mid(i, width);
    i += width - 1;
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    // Key code 0 with the character as the event's text, so the control receives the text without
    // any particular key.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, piece);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, piece);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
  }
}

void WindowTest::TypeInto(int n, const QString& text) {
  Box(n)->setFocus(Qt::OtherFocusReason);
  // Selecting all first makes the typed text replace the old content.
  Box(n)->selectAll();
  Type(text);
}

void WindowTest::Key(int key, Qt::KeyboardModifiers modifiers) {
  // Keys go to the focused widget, so the test must set focus first; with no focused widget the
  // assertion fails.
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

}  // namespace quillorn::qt::testing

#include "ui/qt/edit_box.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>
#include <limits>
#include <string_view>

#include "ui/pasted_line.h"

namespace quillorn::qt {

EditBox::EditBox(bool read_only, QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  setFrame(true);
  setMaxLength(std::numeric_limits<int>::max());
  setReadOnly(read_only);
  // Tab reaches every box; a click gives the focus only on the text line (mousePressEvent), so
  // Qt must not give it for a click anywhere in the box.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_MacShowFocusRect, false);

  // Black on white in every state, so an output box looks exactly like an input box.
  QPalette colours = palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Base, Qt::white);
    colours.setColor(group, QPalette::Text, Qt::black);
  }
  setPalette(colours);
  ShowSelection(false);

  // QLineEdit reports a programmatic setText only when the text differs; ReplaceText raises its
  // own notification instead, so this covers the user's edits alone.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!replacing_) emit TextChangeNotified();
  });
}

void EditBox::ReplaceText(const QString& text) {
  replacing_ = true;
  setText(text);
  // setText leaves the caret at the end, and the view follows the caret: a text wider than the
  // box would show its end. As after a write to a Windows edit box, the caret goes before the
  // first character and the view to the start.
  setCursorPosition(0);
  replacing_ = false;
  emit TextChangeNotified();
}

void EditBox::focusInEvent(QFocusEvent* event) {
  ShowSelection(true);
  QLineEdit::focusInEvent(event);
}

void EditBox::focusOutEvent(QFocusEvent* event) {
  ShowSelection(false);
  QLineEdit::focusOutEvent(event);
}

// QLineEdit keeps the input method on in a read-only box and inserts what it commits, so a
// Chinese input method could write into an output box. A read-only box tells the input method it
// takes no text, and drops composing and committed text alike.
QVariant EditBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled && isReadOnly()) return false;
  return QLineEdit::inputMethodQuery(query);
}

void EditBox::inputMethodEvent(QInputMethodEvent* event) {
  if (isReadOnly()) {
    event->ignore();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void EditBox::PasteLine(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString text = QGuiApplication::clipboard()->text(mode);
  const QStringView view(text);
  const std::u16string_view line =
      ui::PastedLine(std::u16string_view(view.utf16(), static_cast<std::size_t>(view.size())));
  if (line.empty() && !hasSelectedText()) return;  // nothing to put in, nothing to replace
  // The line is the text's beginning.
  insert(text.left(static_cast<qsizetype>(line.size())));
}

void EditBox::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {  // Ctrl+V, Shift+Insert, the Paste key
    PasteLine(QClipboard::Clipboard);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

namespace {

// Fills `thickness` pixels inside `r`: `top_left` along the top and left, `bottom_right` along
// the bottom and right (which take the two corners they share with the others).
void Ring(QPainter& painter, const QRect& r, int thickness, const QColor& top_left,
          const QColor& bottom_right) {
  painter.fillRect(QRect(r.left(), r.top(), r.width() - thickness, thickness), top_left);
  painter.fillRect(QRect(r.left(), r.top(), thickness, r.height() - thickness), top_left);
  painter.fillRect(QRect(r.left(), r.bottom() - thickness + 1, r.width(), thickness), bottom_right);
  painter.fillRect(QRect(r.right() - thickness + 1, r.top(), thickness, r.height()), bottom_right);
}

}  // namespace

// The style draws its panel and frame, the text and the caret; the sunken edge then covers the
// frame and whatever the style drew there (a flat line, a focus glow): two lines of one logical
// pixel each, as a Windows edit box's edge at 96 DPI, the outer one dark above and left and light
// below and right, the inner one darker above and lighter below, as DrawEdge's sunken edge. The
// style's frame may be narrower (Fusion's is one pixel): the text line and the bands are laid out
// by the style's frame as before, and the inner line lies on the band's outermost pixels.
void EditBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  const QPalette& colours = palette();
  Ring(painter, rect(), 1, colours.color(QPalette::Dark), colours.color(QPalette::Light));
  Ring(painter, rect().adjusted(1, 1, -1, -1), 1, colours.color(QPalette::Shadow),
       colours.color(QPalette::Midlight));
}

// The style draws no focus frame (Fusion's glow reaches inside the edge): a Windows edit box shows
// its focus by the caret alone.
void EditBox::initStyleOption(QStyleOptionFrame* option) const {
  QLineEdit::initStyleOption(option);
  option->state &= ~QStyle::State_HasFocus;
}

int EditBox::FrameWidth() const {
  if (!hasFrame()) return 0;
  QStyleOptionFrame option;
  initStyleOption(&option);
  return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
}

ui::TextArea EditBox::TextArea() const {
  const int frame = FrameWidth();
  return ui::EditBoxTextArea(frame, height() - 2 * frame, fontMetrics().height());
}

int EditBox::HeightFor(int stored) const {
  return ui::EditBoxHeight(stored, fontMetrics().height(), FrameWidth());
}

bool EditBox::InBand(const QPointF& point) const {
  // The frame's own pixels at the left and right are no part of the line either.
  const int frame = FrameWidth();
  const int x = static_cast<int>(point.x());
  return !ui::IsInTextArea(TextArea(), static_cast<int>(point.y())) || x < frame ||
         x >= width() - frame;
}

void EditBox::mousePressEvent(QMouseEvent* event) {
  pressed_in_band_ = InBand(event->position());
  if (pressed_in_band_) {
    event->accept();  // the frame's: nothing happens, and the window beneath sees nothing either
    return;
  }
  setFocus(Qt::MouseFocusReason);
  QLineEdit::mousePressEvent(event);
}

void EditBox::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_in_band_) {
    event->accept();  // a drag from a band selects nothing
    return;
  }
  QLineEdit::mouseMoveEvent(event);
}

void EditBox::mouseReleaseEvent(QMouseEvent* event) {
  if (pressed_in_band_) {
    if (event->buttons() == Qt::NoButton) pressed_in_band_ = false;
    event->accept();  // nor does a middle button pasting on release
    return;
  }
  // X11's middle-button paste of the selection, by the same rule.
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    if (!isReadOnly()) {
      deselect();
      PasteLine(QClipboard::Selection);
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void EditBox::mouseDoubleClickEvent(QMouseEvent* event) {
  pressed_in_band_ = InBand(event->position());
  if (pressed_in_band_) {
    event->accept();
    return;
  }
  QLineEdit::mouseDoubleClickEvent(event);
}

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse && InBand(event->pos())) {
    event->accept();
    return;
  }
  // The toolkit's menu, its Paste (the entry that would call QLineEdit::paste) by the window
  // layer's rule. Qt 6.4 connects the entry by the slot's name; the member pointer is for a Qt
  // that connects it so.
  QMenu* menu = createStandardContextMenu();
  for (QAction* action : menu->actions()) {
    if (disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
        disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
      connect(action, &QAction::triggered, this, [this] { PasteLine(QClipboard::Clipboard); });
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// The selection is highlighted only while the box has the focus: without it the highlight
// colours are the box's own, so a kept selection does not show.
void EditBox::ShowSelection(bool shown) {
  const QPalette system = QApplication::palette(this);
  QPalette colours = palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Highlight,
                     shown ? system.color(group, QPalette::Highlight) : QColor(Qt::white));
    colours.setColor(group, QPalette::HighlightedText,
                     shown ? system.color(group, QPalette::HighlightedText) : QColor(Qt::black));
  }
  setPalette(colours);
}

}  // namespace quillorn::qt

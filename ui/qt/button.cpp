#include "ui/qt/button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace quillorn::qt {

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
}

int Button::CaptionFlags() noexcept {
  return Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;
}

// A caption that fits is the style's own push button. A wider one: the style draws the bevel
// and the focus frame, and the caption is drawn here on as many lines as it needs within the
// button's contents.
void Button::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  if (fontMetrics().horizontalAdvance(option.text) <= area.width()) {
    painter.drawControl(QStyle::CE_PushButton, option);
    return;
  }
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  style()->drawItemText(&painter, area, CaptionFlags(), option.palette, isEnabled(), caption,
                        QPalette::ButtonText);
}

}  // namespace quillorn::qt

#pragma once
// A label the program paints itself: filled with the button face, one line of black text
// (each carriage return and line feed drawn as a space, ui/label_line.h), aligned left or centred,
// centred vertically, cut off at the label's edges. It never takes the focus, and a click on it
// does nothing.
#include <QString>
#include <QWidget>

#include "ui/window_definition.h"

namespace quillorn::qt {

class Label final : public QWidget {
 public:
  Label(QString text, ui::TextAlignment alignment, QWidget* parent);

  const QString& text() const noexcept { return text_; }
  // The flags the text is drawn with: one line, the label's alignment, centred vertically.
  int DrawFlags() const noexcept;
  // The part of the text that is drawn: for a left-aligned label, the text up to a little past
  // the right edge (what lies beyond cannot show); otherwise all of it. Drawn either way, the
  // label's pixels are the same.
  QString DrawnText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  ui::TextAlignment alignment_;
};

}  // namespace quillorn::qt

#pragma once
// The push button: a standard QPushButton, never a default button (Enter does not press it),
// whose caption, centred both ways, goes on over further lines where it is wider than the
// button instead of being cut off. A caption that fits is drawn as a plain QPushButton draws it.
#include <QPushButton>
#include <QString>

namespace quillorn::qt {

class Button final : public QPushButton {
 public:
  Button(const QString& caption, QWidget* parent);

  // The flags the caption is drawn with.
  static int CaptionFlags() noexcept;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillorn::qt

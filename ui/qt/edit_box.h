#pragma once
// One edit box of the window: a single-line QLineEdit with centred text, black on white in both
// input modes (a read-only box is never greyed), no length limit, every character accepted, in a
// sunken 3-D edge drawn as a Windows edit box's (two dark lines above and left, two light ones
// below and right, in the palette's dark, shadow, light and midlight colours) in place of the
// style's frame. A
// read-only box still takes the focus and lets the user select and copy; an input method stays
// off in it, and text committed into it anyway is dropped.
//
// TextChangeNotified fires after every change the user makes and exactly once per ReplaceText,
// also when the new text equals the old one.
//
// The box's one line of text sits in the middle of the frame (ui/edit_box_line.h); the bands
// above and below it are the frame's: a pointer press there, of any button, places no caret,
// starts no selection, pastes nothing and moves no focus, and what follows it until the button
// is released does nothing either.
//
// A paste, by the keyboard, the context menu or the middle button, puts in the pasted text up to
// its first line break (ui/pasted_line.h), over the selection, as the Windows box does.
#include <QClipboard>
#include <QLineEdit>
#include <QString>

#include "ui/edit_box_line.h"

namespace quillorn::qt {

class EditBox final : public QLineEdit {
  Q_OBJECT

 public:
  EditBox(bool read_only, QWidget* parent);

  // The program's write: replaces the whole text in either input mode, puts the caret before the
  // first character with the view at the start, moves no focus and raises one notification.
  void ReplaceText(const QString& text);

  // The text line in the box's own coordinates.
  ui::TextArea TextArea() const;
  // The height a box of `stored` height is made with the box's font and frame: one line of
  // text and the frame above and below it at least.
  int HeightFor(int stored) const;

  using QLineEdit::inputMethodQuery;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  void TextChangeNotified();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void initStyleOption(QStyleOptionFrame* option) const override;

 private:
  void ShowSelection(bool shown);
  // The clipboard's (or the selection's) text by the window layer's paste rule, over the
  // selection; nothing in a read-only box.
  void PasteLine(QClipboard::Mode mode);
  int FrameWidth() const;
  bool InBand(const QPointF& point) const;

  bool replacing_ = false;
  bool pressed_in_band_ = false;  // from a press in a band until its release
};

}  // namespace quillorn::qt

#include "ui/qt/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <utility>

namespace quillorn::ui {
namespace {

// A label is static text to a screen reader, named by what it shows; as a plain widget it would
// be an unnamed pane.
QAccessibleInterface* LabelAccessible(const QString&, QObject* object) {
  auto* label = dynamic_cast<Label*>(object);
  return label != nullptr ? new QAccessibleWidget(label, QAccessible::StaticText) : nullptr;
}

// Characters that can put later text to the left of earlier text, or whose width depends on
// where they stand: with any of them the drawn line is not a prefix-by-prefix affair.
bool BreaksPrefixRule(char32_t c) {
  if (c == U'\t') return true;
  switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDF:
    case QChar::DirPDI:
      return true;
    default:
      return false;
  }
}

}  // namespace

Label::Label(QString text, TextAlignment alignment, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), alignment_(alignment) {
  static const bool accessible = (QAccessible::installFactory(&LabelAccessible), true);
  (void)accessible;
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(text_);
}

int Label::drawFlags() const noexcept {
  // TextSingleLine draws CR and LF as spaces instead of breaking the line; without word wrap or
  // elision the text runs on and the label's edge cuts it.
  const int horizontal = alignment_ == TextAlignment::kLeft ? Qt::AlignLeft : Qt::AlignHCenter;
  return horizontal | Qt::AlignVCenter | Qt::TextSingleLine;
}

QString Label::drawnText() const {
  if (alignment_ != TextAlignment::kLeft) return text_;
  // Left to right, each character starts where the ones before it end, so the characters that
  // begin past the right edge (and a margin for kerning and overhanging glyphs) cannot show.
  const QFontMetrics metrics = fontMetrics();
  const int reach = width() + 2 * metrics.height();
  int advance = 0;
  qsizetype end = 0;
  while (end < text_.size()) {
    const qsizetype at = end;
    char32_t c = text_.at(at).unicode();
    end = at + 1;
    if (QChar::isHighSurrogate(c) && end < text_.size() && text_.at(end).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text_.at(at), text_.at(end));
      ++end;
    }
    if (BreaksPrefixRule(c)) return text_;
    if (advance > reach) return text_.left(at);
    // CR and LF are drawn as spaces on the one line.
    if (c == U'\r' || c == U'\n') {
      advance += metrics.horizontalAdvance(QLatin1Char(' '));
    } else if (end - at == 1) {
      advance += metrics.horizontalAdvance(text_.at(at));
    } else {
      advance += metrics.horizontalAdvance(text_.mid(at, end - at));
    }
  }
  return text_;
}

void Label::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect();
  painter.fillRect(area, palette().color(QPalette::Button));
  if (text_.isEmpty()) return;
  painter.setClipRect(area);
  painter.setPen(Qt::black);
  // The foot note runs on past its label three times over; shaping and rasterizing the part no
  // one can see was most of the text work before the window's first paint.
  painter.drawText(area, drawFlags(), drawnText());
}

}  // namespace quillorn::ui

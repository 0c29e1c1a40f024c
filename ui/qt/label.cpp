#include "ui/qt/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "ui/label_line.h"

namespace quillorn::qt {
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

// The text as the label draws it on its one line: CR and LF by the window layer's rule.
QString OnOneLine(QString text) {
  ui::MakeLabelLine({reinterpret_cast<char16_t*>(text.data()), static_cast<std::size_t>(text.size())});
  return text;
}

}  // namespace

Label::Label(QString text, ui::TextAlignment alignment, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), alignment_(alignment) {
  static const bool accessible = (QAccessible::installFactory(&LabelAccessible), true);
  (void)accessible;
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(text_);
}

int Label::DrawFlags() const noexcept {
  // One line (CR and LF are spaces by then, OnOneLine); without word wrap or elision the text
  // runs on and the label's edge cuts it.
  const int horizontal = alignment_ == ui::TextAlignment::kLeft ? Qt::AlignLeft : Qt::AlignHCenter;
  return horizontal | Qt::AlignVCenter | Qt::TextSingleLine;
}

QString Label::DrawnText() const {
  if (alignment_ != ui::TextAlignment::kLeft) return text_;
  const auto size = text_.size();
  for (qsizetype i = 0; i < size; ++i) {
    char32_t c = text_.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < size && text_.at(i + 1).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text_.at(i), text_.at(i + 1));
      ++i;
    }
    if (BreaksPrefixRule(c)) return text_;
  }
  // Left to right, each character starts where the ones before it end: once the first k
  // characters reach past the right edge and a margin (for kerning and overhanging glyphs), the
  // rest cannot show. Only prefixes are measured, through the same fonts and shaping as the
  // drawing, so the hidden part is never shaped.
  const QFontMetrics metrics = fontMetrics();
  const int reach = width() + 2 * metrics.height();
  const auto reaches_past = [&](qsizetype k) {
    return metrics.horizontalAdvance(OnOneLine(text_.left(k))) > reach;
  };
  // A cut never parts a surrogate pair.
  const auto whole = [&](qsizetype k) {
    return k < size && k > 0 && text_.at(k - 1).isHighSurrogate() ? k + 1 : k;
  };
  qsizetype fits = 0;  // the first `fits` characters stay within reach
  qsizetype past = whole(std::min<qsizetype>(16, size));
  while (!reaches_past(past)) {
    if (past >= size) return text_;
    // Grow by a quarter: the prefix that reaches past is then at most a quarter longer than
    // needed, and the search below narrows it to a few characters.
    const qsizetype next = past + past / 4 + 4;
    fits = past;
    past = whole(std::min(size, next));
  }
  while (past - fits > 4) {
    const qsizetype middle = whole(fits + (past - fits) / 2);
    if (middle >= past) break;
    (reaches_past(middle) ? past : fits) = middle;
  }
  return text_.left(past);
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
  painter.drawText(area, DrawFlags(), OnOneLine(DrawnText()));
}

}  // namespace quillorn::qt

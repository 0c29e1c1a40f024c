// The labels the program paints: one line, aligned, vertically centred, cut at the edges.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <string>

#include "ui/label_line.h"

#include "window_fixture.h"

namespace quillorn::qt::testing {
namespace {

using LabelTest = WindowTest;

// The label as it would look drawn with its whole text: the same fill, clip, pen and flags.
class WholeTextLabel final : public QWidget {
 public:
  WholeTextLabel(const Label& like) : text_(like.text()), flags_(like.DrawFlags()) {
    setFont(like.font());
    setPalette(like.palette());
    resize(like.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setClipRect(rect());
    painter.setPen(Qt::black);
    painter.drawText(rect(), flags_, text_);
  }

 private:
  QString text_;
  int flags_;
};

void ExpectSamePixelsAsWholeText(const Label& label) {
  WholeTextLabel whole(label);
  EXPECT_EQ(const_cast<Label&>(label).grab().toImage(), whole.grab().toImage())
      << label.text().toStdString() << " at width " << label.width();
}

// A label draws only the part of its text that can show; its pixels must not change for it.
TEST_F(LabelTest, NoteDrawsOnlyWhatCanShowWithTheSamePixels) {
  Label* note = LabelNumber(15);
  EXPECT_LT(note->DrawnText().size(), note->text().size() / 2);
  EXPECT_TRUE(note->text().startsWith(note->DrawnText()));
  ExpectSamePixelsAsWholeText(*note);
}

TEST_F(LabelTest, CutTextHasTheSamePixelsAsWholeText) {
  const QString kerned = QStringLiteral("AVAVAVAV To Ty Va WAWAWA LT LY ffi fl ");
  const QString cases[] = {
      kerned + kerned + kerned,
      QStringLiteral("e\u0301e\u0301e\u0301 combining marks ") + kerned + kerned,
      QString::fromUtf8(
          "\xF0\x9F\x98\x80\xF0\x9F\x98\x80 astral \xF0\x9D\x90\x80\xF0\x9D\x90\x81 ") +
          kerned + kerned,
      QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D right to left, then ") + kerned + kerned,
      QStringLiteral("tabs\tand\tmore\ttabs\t") + kerned + kerned,
      QStringLiteral("\r\n\r\n") + kerned + QStringLiteral("\r\n") + kerned,
      QStringLiteral("short"),
      QString(),
  };
  for (const QString& text : cases) {
    for (const TextAlignment alignment : {TextAlignment::kLeft, TextAlignment::kCentre}) {
      for (const int width : {1, 37, 120, 448}) {
        Label label(text, alignment, nullptr);
        label.resize(width, 24);
        ExpectSamePixelsAsWholeText(label);
      }
    }
  }
}

// Where later characters can be drawn left of earlier ones, or a character's width depends on
// where it stands, no prefix is safe: the whole text is drawn.
TEST_F(LabelTest, TextThatCanReorderOrTabIsDrawnWhole) {
  const QString tail = QStringLiteral(" and a long way on past the edge of a narrow label");
  const QString cases[] = {
      QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D") + tail,  // Hebrew
      QString::fromUtf8("\xF0\x9E\xA4\x80\xF0\x9E\xA4\x81") + tail,  // Adlam, beyond the BMP
      QString::fromUtf8("\xE2\x80\xAEoverride") + tail,              // RIGHT-TO-LEFT OVERRIDE
      QStringLiteral("a\tb") + tail,
  };
  for (const QString& text : cases) {
    Label label(tail + tail + text, TextAlignment::kLeft, nullptr);
    label.resize(40, 24);
    EXPECT_EQ(label.DrawnText(), label.text()) << text.toStdString();
  }
  Label plain(tail + tail + tail, TextAlignment::kLeft, nullptr);
  plain.resize(40, 24);
  EXPECT_LT(plain.DrawnText().size(), plain.text().size());
}

// CR and LF are drawn as the window layer's rule says (each one space), the same picture as the
// Windows label's.
TEST_F(LabelTest, CarriageReturnsAndLineFeedsAreDrawnAsTheWindowLayerSays) {
  const QString cases[] = {
      QStringLiteral("1\r\n\r\n2"),
      QStringLiteral("\r1\n"),
      QString::fromUtf8("\xE3\x80\x91\r\n\r\n\xE8\xBD\xAF"),  // 】 CR LF CR LF 软
      LabelNumber(15)->text(),
  };
  const auto line = [](const QString& text) {
    const std::u16string drawn = LabelLine(
        {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
    return QString::fromUtf16(drawn.data(), static_cast<qsizetype>(drawn.size()));
  };
  const auto picture = [](const QString& text) {
    Label label(text, TextAlignment::kLeft, nullptr);
    label.resize(448, 24);
    return label.grab().toImage();
  };
  const QImage blank = picture(QString());
  for (const QString& text : {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n\r\n")}) {
    EXPECT_EQ(picture(text), blank);
  }
  for (const QString& text : cases) {
    EXPECT_NE(picture(text), blank);
    EXPECT_EQ(picture(text), picture(line(text))) << text.toStdString();
  }
}

TEST_F(LabelTest, LabelsNeverTakeTheFocus) {
  for (int n = 1; n <= 15; ++n) {
    ASSERT_NE(LabelNumber(n), nullptr) << n;
    EXPECT_EQ(LabelNumber(n)->focusPolicy(), Qt::NoFocus) << n;
  }
}

TEST_F(LabelTest, NoteIsOneLineFromTheLeftEdgeCutAtTheRight) {
  Label* note = LabelNumber(15);
  ASSERT_TRUE(note->text().contains(QStringLiteral("\r\n\r\n")));
  const QRect ink = InkBox(note);
  ASSERT_TRUE(ink.isValid());
  const int line = QFontMetrics(note->font()).height();
  // Three lines would be three times as high; one line stays within one line height.
  EXPECT_LE(ink.height(), line);
  EXPECT_LE(ink.left(), 2);
  EXPECT_GE(ink.right(), note->width() - 12);  // the text runs on past the edge
  EXPECT_NEAR(ink.center().y(), note->height() / 2, line / 2);
}

TEST_F(LabelTest, HeadingsAreCentredBothWays) {
  for (int n = 1; n <= 14; ++n) {
    Label* label = LabelNumber(n);
    const QRect ink = InkBox(label);
    ASSERT_TRUE(ink.isValid()) << n;
    const int line = QFontMetrics(label->font()).height();
    EXPECT_LE(ink.height(), line) << n;
    EXPECT_NEAR(ink.center().x(), label->width() / 2, 2) << n;
    EXPECT_NEAR(ink.center().y(), label->height() / 2, 4) << n;
  }
}

TEST_F(LabelTest, LabelIsFilledWithTheButtonFace) {
  const QImage image = LabelNumber(9)->grab().toImage();
  const QColor face = LabelNumber(9)->palette().color(QPalette::Button);
  EXPECT_EQ(image.pixelColor(0, 0), face);
  EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), face);
}

}  // namespace
}  // namespace quillorn::qt::testing

// Texts crossing between code page 936 and Qt's strings, through the window layer's converter.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "app/fatal_report.h"
#include "tests/ui/code_page_936_cases.h"
#include "ui/accessible_names.h"
#include "ui/qt/text_boundary.h"
#include "ui/window_definition.h"

namespace quillorn::qt {
using namespace quillorn::ui;
namespace {

// Each text goes to code page 936 bytes and back and must come back unchanged, including the empty
// string, bare CRLF pairs and mixed Latin and Chinese text, so the converter neither drops nor
// adds characters for anything the code page holds.
TEST(TextBoundaryTest, RoundTripsWhatCodePage936Holds) {
  const char* const texts[] = {"", "2.10", " 3.2abc", "1.#INF", "２．５", "概率1＞概率4 ，",
                               "€", "\r\n\r\n", "Varendt老师"};
  for (const char* utf8 : texts) {
    const QString text = QString::fromUtf8(utf8);
    const std::string bytes = ToCodePage936(text);
    EXPECT_EQ(FromCodePage936(bytes), text) << utf8;
  }
  // These three pin the exact bytes produced, so a converter that round-tripped through some other
  // encoding would still fail here.
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("概率1")), "\xB8\xC5\xC2\xCA" "1");
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("２．５")), "\xA3\xB2\xA3\xAE\xA3\xB5");
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("€")), "\x80");
}

// A character with no place in the code page becomes a single '?' per character, not per UTF-16
// unit: the emoji is a surrogate pair yet "😀😀概" gives two '?', and a lone high or low surrogate
// also gives one.
TEST(TextBoundaryTest, EachCharacterWithoutAPlaceBecomesOneQuestionMark) {
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("2.5😀3")), "2.5?3");
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("😀😀概")), "??\xB8\xC5");
  EXPECT_EQ(ToCodePage936(QString(QChar(0xD800)) + QStringLiteral("1")), "?1");
  EXPECT_EQ(ToCodePage936(QStringLiteral("1") + QChar(0xDC00)), "1?");
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("한1")), "?1");  // Hangul is not in code page 936
}

// The cases every front-end's boundary meets, each character alone between two digits.
TEST(TextBoundaryTest, MeetsTheSharedCodePage936Cases) {
  for (const ui::testing::TextCase& c : ui::testing::kTextCases) {
    // The explicit size keeps any zero characters inside a case instead of stopping at the first
    // one.
    const QString text = QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size()));
    EXPECT_EQ(ToCodePage936(text), std::string(c.cp936)) << std::string(c.cp936);
  }
  for (const ui::testing::CharacterCase& c : ui::testing::kCharacterCases) {
    QString text = QStringLiteral("1");
    // Code points above 0xFFFF need a surrogate pair, which fromUcs4 builds; a single QChar holds
    // only BMP values. The digits on both sides show the character's bytes neither swallow nor
    // merge with their neighbours.
    if (c.code > 0xFFFF) {
      text += QString::fromUcs4(&c.code, 1);
    } else {
      text += QChar(static_cast<char16_t>(c.code));
    }
    text += QStringLiteral("2");
    EXPECT_EQ(ToCodePage936(text), "1" + std::string(c.cp936) + "2") << c.what;
  }
}

// A zero QChar is written as a space instead of ending the byte string, so "2.5", zero, "3" still
// ends in 3; the second check shows the same between two double-byte characters.
TEST(TextBoundaryTest, ZeroCharacterBecomesASpaceAndKeepsTheRest) {
  const QString text = QStringLiteral("2.5") + QChar(0) + QStringLiteral("3");
  EXPECT_EQ(ToCodePage936(text), "2.5 3");
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("概") + QChar(0) + QString::fromUtf8("率")),
            "\xB8\xC5 \xC2\xCA");
}

// A byte that begins no character becomes one U+FFFD and decoding goes on at the next byte, so in
// the third case the pairs around the stray byte still decode: three QChars in all.
TEST(TextBoundaryTest, BytesNoCharacterBeginsWithBecomeReplacementCharacters) {
  using namespace std::string_view_literals;
  EXPECT_EQ(FromCodePage936("a\x81"sv), QStringLiteral("a\uFFFD"));
  EXPECT_EQ(FromCodePage936("\x81" "1.5"sv), QStringLiteral("\uFFFD" "1.5"));
  EXPECT_EQ(FromCodePage936("\xB8\xC5\x81\xB8\xC5"sv).size(), 3);
}

// The window's own texts (the definition, the screen-reader names, the fatal reports) come back
// byte for byte.
TEST(TextBoundaryTest, ProgramsOwnTextsRoundTrip) {
  // Every stored string of the window layer and every fatal report must decode without a
  // replacement character and re-encode to the identical bytes.
  const WindowDefinition& window = MainWindowDefinition();
  std::vector<std::string> texts = {window.caption};
  for (const ControlDefinition& control : window.controls) {
    if (control.text != nullptr) texts.push_back(control.text);
    texts.push_back(AccessibleName(window, control));
  }
  for (const char* message :
       {kFatalCaption, kMessageDefinitionsUnreadable, kMessageWindowLoadFailed,
        kMessageAllocationFailed, kMessageWindowNotLoaded, kMessageControlNotLoaded}) {
    texts.push_back(BuildFatalReport(message, 7));
  }
  for (const std::string& text : texts) {
    const QString shown = FromCodePage936(text);
    EXPECT_FALSE(shown.contains(QChar(0xFFFD))) << shown.toStdString();
    EXPECT_EQ(ToCodePage936(shown), text) << shown.toStdString();
  }
  EXPECT_EQ(FromCodePage936(window.caption), QStringLiteral("Quillorn"));
}

// A leading U+FEFF is a character of the text, not a byte order mark to drop.
TEST(TextBoundaryTest, ByteOrderMarkIsACharacter) {
  // U+FEFF has no place in the code page, so it becomes '?' rather than being stripped; on
  // decoding, a leading two-byte character is counted as text, giving a size of 2.
  EXPECT_EQ(ToCodePage936(QString(QChar(0xFEFF)) + QStringLiteral("4")), "?4");
  EXPECT_EQ(FromCodePage936("\xA1\xA1" "4").size(), 2);  // ideographic space, 4
}

}  // namespace
}  // namespace quillorn::qt

// Texts crossing between code page 936 and Qt's strings.
#include <gtest/gtest.h>

#include <QString>
#include <QStringDecoder>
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

TEST(TextBoundaryTest, RoundTripsWhatCodePage936Holds) {
  const char* const texts[] = {"", "2.10", " 3.2abc", "1.#INF", "２．５", "概率1＞概率4 ，",
                               "€", "\r\n\r\n", "Varendt老师"};
  for (const char* utf8 : texts) {
    const QString text = QString::fromUtf8(utf8);
    const std::string bytes = ToCodePage936(text);
    EXPECT_EQ(FromCodePage936(bytes), text) << utf8;
  }
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("概率1")), "\xB8\xC5\xC2\xCA" "1");
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("２．５")), "\xA3\xB2\xA3\xAE\xA3\xB5");
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("€")), "\x80");
}

TEST(TextBoundaryTest, EachCharacterWithoutAPlaceBecomesOneQuestionMark) {
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("2.5😀3")), "2.5?3");
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("😀😀概")), "??\xB8\xC5");
  EXPECT_EQ(ToCodePage936(QString(QChar(0xD800)) + QStringLiteral("1")), "?1");
  EXPECT_EQ(ToCodePage936(QStringLiteral("1") + QChar(0xDC00)), "1?");
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("한1")), "?1");  // Hangul is not in GBK
}

// The cases every front-end's boundary meets, each character alone between two digits.
TEST(TextBoundaryTest, MeetsTheSharedCodePage936Cases) {
  for (const ui::testing::TextCase& c : ui::testing::kTextCases) {
    const QString text = QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size()));
    EXPECT_EQ(ToCodePage936(text), std::string(c.cp936)) << std::string(c.cp936);
  }
  for (const ui::testing::CharacterCase& c : ui::testing::kCharacterCases) {
    QString text = QStringLiteral("1");
    if (c.code > 0xFFFF) {
      text += QString::fromUcs4(&c.code, 1);
    } else {
      text += QChar(static_cast<char16_t>(c.code));
    }
    text += QStringLiteral("2");
    EXPECT_EQ(ToCodePage936(text), "1" + std::string(c.cp936) + "2") << c.what;
  }
}

TEST(TextBoundaryTest, ZeroCharacterBecomesASpaceAndKeepsTheRest) {
  const QString text = QStringLiteral("2.5") + QChar(0) + QStringLiteral("3");
  EXPECT_EQ(ToCodePage936(text), "2.5 3");
  EXPECT_EQ(ToCodePage936(QString::fromUtf8("概") + QChar(0) + QString::fromUtf8("率")),
            "\xB8\xC5 \xC2\xCA");
}

TEST(TextBoundaryTest, BytesNoCharacterBeginsWithBecomeReplacementCharacters) {
  using namespace std::string_view_literals;
  EXPECT_EQ(FromCodePage936("a\x81"sv), QStringLiteral("a\uFFFD"));
  EXPECT_EQ(FromCodePage936("\x81" "1.5"sv), QStringLiteral("\uFFFD" "1.5"));
  EXPECT_EQ(FromCodePage936("\xB8\xC5\x81\xB8\xC5"sv).size(), 3);
}

// The converter itself, as the boundary opens it, for checking its own table against.
QString ConverterReads(std::string_view bytes) {
  QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
  return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

TEST(TextBoundaryTest, OwnTableReadsEachPairAsTheConverterDoes) {
  const auto pairs = text_boundary_detail::KnownPairs();
  ASSERT_FALSE(pairs.empty());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const char bytes[] = {static_cast<char>(pairs[i].code >> 8),
                          static_cast<char>(pairs[i].code & 0xFF)};
    const std::string_view pair(bytes, 2);
    EXPECT_EQ(ConverterReads(pair), QString(QChar(pairs[i].character)))
        << std::hex << pairs[i].code;
    EXPECT_TRUE(text_boundary_detail::ReadWithoutConverter(pair)) << std::hex << pairs[i].code;
    if (i > 0) {
      EXPECT_LT(pairs[i - 1].code, pairs[i].code) << i;  // searched by halving
    }
  }
}

// Building the window and showing a fatal report read only the program's own texts, so neither
// opens the converter (whose tables cost about a megabyte of memory).
TEST(TextBoundaryTest, ProgramsOwnTextsAreReadWithoutTheConverter) {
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
    const std::string shown = ConverterReads(text).toStdString();
    EXPECT_TRUE(text_boundary_detail::ReadWithoutConverter(text)) << shown;
    EXPECT_EQ(FromCodePage936(text), ConverterReads(text)) << shown;
  }
}

TEST(TextBoundaryTest, AnyOtherPairGoesToTheConverter) {
  using namespace std::string_view_literals;
  // A bad byte first: the converter must read the next texts as if it had never seen one.
  EXPECT_EQ(FromCodePage936("a\x81"sv), QStringLiteral("a\uFFFD"));
  // The euro sign, a lead byte at the end, a full-width digit, a character of no program text.
  const struct {
    std::string_view bytes;
    const char* utf8;
  } cases[] = {{"\xB8\xC5\x80"sv, "概€"},
               {"\xB8\xC5\xB9"sv, "概\uFFFD"},
               {"\xA3\xB2.5"sv, "２.5"},
               {"\xB8\xC5\xB0\xA1"sv, "概啊"}};
  for (const auto& c : cases) {
    EXPECT_FALSE(text_boundary_detail::ReadWithoutConverter(c.bytes)) << c.utf8;
    EXPECT_EQ(FromCodePage936(c.bytes), QString::fromUtf8(c.utf8)) << c.utf8;
  }
}

}  // namespace
}  // namespace quillorn::qt

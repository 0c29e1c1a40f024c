// The window layer's own code page 936 converter and the Qt window's boundary (Qt's GBK codec)
// agree on every byte pair, every single byte and every character of the Basic Multilingual
// Plane, so quillorn-batch and the Linux window give the calculation the same bytes.
#include <gtest/gtest.h>

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

#include "ui/code_page_936.h"
#include "ui/qt/text_boundary.h"

namespace quillorn {
namespace {

std::u16string Utf16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

TEST(CodePage936AgreementTest, QtReadsEveryPairAndEverySingleByteAsTheOwnConverter) {
  int compared = 0;
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    const char single[] = {static_cast<char>(lead)};
    const std::string_view alone(single, 1);
    EXPECT_EQ(Utf16(qt::FromCodePage936(alone)), ui::FromCodePage936(alone)) << std::hex << lead;
    ++compared;
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string_view pair(bytes, 2);
      EXPECT_EQ(Utf16(qt::FromCodePage936(pair)), ui::FromCodePage936(pair))
          << std::hex << lead << ' ' << trail;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 128 + 128 * 191);
}

TEST(CodePage936AgreementTest, QtWritesEveryCharacterAsTheOwnConverter) {
  for (char32_t code = 0; code <= 0xFFFF; ++code) {
    const auto c = static_cast<char16_t>(code);
    const std::u16string_view text(&c, 1);
    EXPECT_EQ(qt::ToCodePage936(QStringView(text.data(), 1)), ui::ToCodePage936(text))
        << std::hex << static_cast<unsigned>(code);
  }
}

}  // namespace
}  // namespace quillorn

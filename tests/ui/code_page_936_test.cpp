// The program's own code page 936 converter: the shared cases every front-end's boundary meets,
// Windows's reading of each area of the code page, bad bytes, and every character it holds
// written back to the bytes it was read from.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "code_page_936_cases.h"
#include "ui/code_page_936.h"

namespace quillorn::ui {
namespace {

using namespace std::string_view_literals;

std::u16string Character(char32_t code) {
  if (code < 0x10000) return std::u16string(1, static_cast<char16_t>(code));
  const char32_t v = code - 0x10000;
  return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

std::string Hex(std::u16string_view text) {
  std::string out;
  char unit[8];
  for (const char16_t c : text) {
    std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
    out += unit;
  }
  return out;
}

TEST(CodePage936Test, MeetsTheSharedCodePage936Cases) {
  for (const testing::TextCase& c : testing::kTextCases) {
    EXPECT_EQ(ToCodePage936(c.text), c.cp936) << Hex(c.text);
  }
  for (const testing::CharacterCase& c : testing::kCharacterCases) {
    const std::u16string text = u"1" + Character(c.code) + u"2";
    EXPECT_EQ(ToCodePage936(text), "1" + std::string(c.cp936) + "2") << c.what;
  }
}

// Each area of the code page as Windows reads it, where GB2312, GBK or GB 18030 would read some
// of them otherwise.
TEST(CodePage936Test, ReadsEachAreaAsWindowsDoes) {
  const struct {
    std::string_view bytes;
    char16_t character;
    const char* what;
  } cases[] = {
      {"\x80"sv, u'\u20AC', "the euro sign, one byte"},
      {"\xFF"sv, u'\uF8F5', "a private-use character, one byte"},
      {"\x81\x40"sv, u'\u4E02', "the first pair of GBK's additions"},
      {"\xB8\xC5"sv, u'概', "GB2312"},
      {"\xA3\xB2"sv, u'２', "a full-width digit"},
      {"\xA1\xA4"sv, u'\u00B7', "GBK's middle dot (GB2312: U+30FB)"},
      {"\xA1\xAA"sv, u'\u2014', "GBK's em dash (GB2312: U+2015)"},
      {"\xFE\x4F"sv, u'\uFA29', "the last pair of GBK's additions"},
      {"\xAA\xA1"sv, u'\uE000', "user-defined area AAA1-AFFE, first"},
      {"\xAF\xFE"sv, u'\uE233', "user-defined area AAA1-AFFE, last"},
      {"\xF8\xA1"sv, u'\uE234', "user-defined area F8A1-FEFE, first"},
      {"\xFE\xFE"sv, u'\uE4C5', "user-defined area F8A1-FEFE, last"},
      {"\xA1\x40"sv, u'\uE4C6', "user-defined area A140-A7A0, first"},
      {"\xA3\xA0"sv, u'\uE5E5', "user-defined area A140-A7A0, inside"},
      {"\xA7\xA0"sv, u'\uE765', "user-defined area A140-A7A0, last"},
      {"\xA2\xAB"sv, u'\uE766', "the first pair GBK leaves empty"},
      {"\xA2\xE3"sv, u'\uE76C', "a pair GBK leaves empty (GB 18030: the euro sign)"},
      {"\xA8\xBC"sv, u'\uE7C7', "a pair GBK leaves empty (GB 18030: U+1E3F)"},
      {"\xFE\x50"sv, u'\uE815', "a pair GBK leaves empty in row FE"},
      {"\xFE\xA0"sv, u'\uE864', "the last pair GBK leaves empty"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FromCodePage936(c.bytes), std::u16string(1, c.character)) << c.what;
    EXPECT_EQ(ToCodePage936(std::u16string_view(&c.character, 1)), c.bytes) << c.what;
  }
}

TEST(CodePage936Test, EachBadPieceIsOneReplacementCharacterAndNothingAfterItIsLost) {
  const struct {
    std::string_view bytes;
    std::u16string_view text;
  } cases[] = {
      {""sv, u""},
      {"2.10"sv, u"2.10"},
      {"\xB8\xC5\xC2\xCA" "1"sv, u"概率1"},
      {"a\x81"sv, u"a\uFFFD"},                     // a lead byte cut off at the end
      {"\x81" "1.5"sv, u"\uFFFD" "1.5"},            // no trail byte: the digit stays a digit
      {"\xFF" "1"sv, u"\uF8F5" "1"},                // 0xFF is one character by itself
      {"\x81\x7F"sv, u"\uFFFD\x7F"},                // 0x7F is no trail byte
      {"\x81\xFF\xB8\xC5"sv, u"\uFFFD\uF8F5概"},    // nor is 0xFF
      {"\xB8\xC5\x81" "1\xB8\xC5"sv, u"概\uFFFD" "1概"},
      {"\xB8\xC5\x81\xB8\xC5"sv, u"概\u4F15\uFFFD"},  // 0x81 0xB8 is a pair: C5 is cut off
      {"\x80\x80"sv, u"\u20AC\u20AC"},              // 0x80 is never a lead byte
      {"2.5\0" "3"sv, u"2.5\0" "3"sv},              // bytes as they are: zero is U+0000
  };
  for (const auto& c : cases) EXPECT_EQ(FromCodePage936(c.bytes), c.text) << Hex(c.text);
}

// Every pair and every single byte, read and written back: each of the 23,942 characters code
// page 936 holds comes back as the bytes it was read from, and no character is held twice.
TEST(CodePage936Test, EveryCharacterReadIsWrittenBackToItsOwnBytes) {
  int held = 0;
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    const char single[] = {static_cast<char>(lead)};
    const std::u16string alone = FromCodePage936(std::string_view(single, 1));
    ASSERT_EQ(alone.size(), 1u);
    if (alone[0] != u'\uFFFD') {
      EXPECT_EQ(ToCodePage936(alone), std::string(single, 1)) << lead;
      ++held;
    }
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (lead == 0x80 || lead == 0xFF || trail == 0x7F) continue;
      const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::u16string read = FromCodePage936(std::string_view(pair, 2));
      ASSERT_EQ(read.size(), 1u) << lead << ' ' << trail;
      EXPECT_GE(read[0], 0x80) << lead << ' ' << trail;
      EXPECT_EQ(ToCodePage936(read), std::string(pair, 2)) << lead << ' ' << trail;
      ++held;
    }
  }
  EXPECT_EQ(held, 23942);
  int answered_held = 0;
  for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (HeldByCodePage936(static_cast<char16_t>(c))) ++answered_held;
  }
  EXPECT_EQ(answered_held, 23942);
}

// A character without a place of its own is never written as a look-alike.
TEST(CodePage936Test, NoBestFitLookAlike) {
  const struct {
    char16_t character;
    const char* what;
  } cases[] = {
      {u'\u00C0', "A with grave (best fit: A)"},
      {u'\u30FB', "katakana middle dot (best fit: the middle dot A1A4)"},
      {u'\uFF61', "half-width ideographic full stop"},
      {u'\u00A0', "no-break space (best fit: a space)"},
      {u'\uFFFD', "the replacement character"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(HeldByCodePage936(c.character)) << c.what;
    EXPECT_EQ(ToCodePage936(std::u16string_view(&c.character, 1)), "?") << c.what;
  }
}

}  // namespace
}  // namespace quillorn::ui

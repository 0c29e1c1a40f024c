// The program's own code page 936 converter: the shared cases every front-end's boundary meets,
// Windows's reading of each area of the code page, bad bytes, and every character it holds
// written back to the bytes it was read from.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "code_page_936_cases.h"
#include "ui/code_page_936.h"
#include "ui/code_page_936_pairs.h"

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

std::size_t PairPlace(unsigned pair) {
  const unsigned trail = pair & 0xFF;
  return ((pair >> 8) - 0x81) * 190 + (trail < 0x7F ? trail - 0x40 : trail - 0x41);
}

// A browser's "gbk" (the web's GB18030) read into Windows's table: Chromium 156 read 101 pairs
// otherwise than Windows, a sample of which is here, each with what each side reads; the
// user-defined areas are read as U+FFFD here, as a decoder without them would.
TEST(CodePage936RepairTest, ABrowsersReadingBecomesWindowsTable) {
  const std::vector<char16_t> table(CodePage936PairTable(),
                                    CodePage936PairTable() + kCodePage936PairCount);
  std::vector<char16_t> read = table;
  const struct {
    unsigned pair;
    char16_t browser;
    char16_t windows;
  } kRead[] = {
      {0xA2E3, 0x20AC, 0xE76C},  // the euro sign of the single byte 0x80, twice
      {0xA3A0, 0x3000, 0xE5E5},  // the ideographic space of 0xA1A1, twice
      {0xA6D9, 0xFE10, 0xE78D}, {0xA6F3, 0xFE19, 0xE796}, {0xA8BC, 0x1E3F, 0xE7C7},
      {0xA8BF, 0x01F9, 0xE7C8}, {0xA989, 0x303E, 0xE7E7}, {0xA995, 0x2FFB, 0xE7F3},
      {0xFE50, 0x2E81, 0xE815}, {0xFE59, 0x9FB4, 0xE81E}, {0xFEA0, 0x9FBB, 0xE864},
  };
  for (const auto& r : kRead) {
    ASSERT_EQ(table[PairPlace(r.pair)], r.windows) << std::hex << r.pair;
    read[PairPlace(r.pair)] = r.browser;
  }
  for (const unsigned pair : {0xAAA1u, 0xAFFEu, 0xF8A1u, 0xFEFEu, 0xA140u, 0xA7A0u, 0xA180u}) {
    read[PairPlace(pair)] = u'\uFFFD';
  }
  EXPECT_FALSE(IsCodePage936Table(CodePage936Pairs(read.data(), kCodePage936PairCount)));
  EXPECT_TRUE(RepairDecodedPairs(CodePage936Pairs(read.data(), kCodePage936PairCount)));
  EXPECT_TRUE(read == table);
  EXPECT_EQ(read[PairPlace(0xAAA1)], 0xE000);
  EXPECT_EQ(read[PairPlace(0xA7A0)], 0xE765);
}

TEST(CodePage936RepairTest, AReadingThatDiffersElsewhereIsRefused) {
  for (const unsigned pair : {0xB8C5u, 0xA1A1u, 0xA3B2u, 0x8140u, 0xFE4Fu}) {
    std::vector<char16_t> read(CodePage936PairTable(),
                               CodePage936PairTable() + kCodePage936PairCount);
    EXPECT_TRUE(IsCodePage936Table(CodePage936Pairs(read.data(), kCodePage936PairCount)));
    read[PairPlace(pair)] = u'x';
    EXPECT_FALSE(RepairDecodedPairs(CodePage936Pairs(read.data(), kCodePage936PairCount)))
        << std::hex << pair;
  }
}

TEST(CodePage936RepairTest, TextsABrowserReadsAsThisConverterDoes) {
  EXPECT_TRUE(
      DecodesAsCodePage936OnTheWeb("\xB8\xC5\xC2\xCA"
                                   "1"));
  EXPECT_TRUE(DecodesAsCodePage936OnTheWeb("Quillorn"));
  EXPECT_TRUE(DecodesAsCodePage936OnTheWeb("\x80"));
  EXPECT_TRUE(DecodesAsCodePage936OnTheWeb("\xA1\xA1\xA3\xB2"));
  EXPECT_TRUE(DecodesAsCodePage936OnTheWeb(""));
  EXPECT_FALSE(DecodesAsCodePage936OnTheWeb("1\xA3\xA0"));
  EXPECT_FALSE(DecodesAsCodePage936OnTheWeb("\xA2\xE3"));
  EXPECT_FALSE(DecodesAsCodePage936OnTheWeb("\xFE\x59"));
  EXPECT_FALSE(DecodesAsCodePage936OnTheWeb("\xAA\xA1"));
  EXPECT_FALSE(DecodesAsCodePage936OnTheWeb("\xA1\x40"));
  EXPECT_FALSE(DecodesAsCodePage936OnTheWeb("a\xFF"));
  EXPECT_FALSE(
      DecodesAsCodePage936OnTheWeb("\x81"
                                   "1"));
  EXPECT_FALSE(DecodesAsCodePage936OnTheWeb("\xB8"));
}

}  // namespace
}  // namespace quillorn::ui

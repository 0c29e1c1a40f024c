#pragma once
// The cases every front-end's code page 936 boundary must meet, shared by their tests: what one
// character becomes, and what whole texts become. Toolkit-free: UTF-16 in, code page 936 out.
#include <string_view>

namespace quillorn::ui::testing {

struct CharacterCase {
  char32_t code;        // one character (above U+FFFF: a surrogate pair; U+D800: a lone half)
  std::string_view cp936;  // what code page 936 makes of it
  bool white;           // whether those bytes are white space for the number reader
  const char* what;
};

// Characters no odds contain. Control characters below U+0020 stay themselves (not listed).
inline constexpr CharacterCase kCharacterCases[] = {
    {0x0000, " ", true, "U+0000"},
    {0x007F, "\x7F", false, "U+007F"},
    {0x1F600, "?", false, "an emoji (a surrogate pair)"},
    {0x0E01, "?", false, "Thai"},
    {0x0915, "?", false, "Devanagari"},
    {0xF8FF, "?", false, "private use outside code page 936"},
    // Default-ignorable characters: invisible in the box, but still characters of its text.
    {0xFEFF, "?", false, "a byte order mark"},
    {0x200B, "?", false, "a zero-width space"},
    {0x00AD, "?", false, "a soft hyphen"},
    {0xFE0F, "?", false, "a variation selector"},
    {0xE0041, "?", false, "a tag character (a surrogate pair)"},
    {0x2028, "?", false, "the line separator"},
    {0xD800, "?", false, "a lone high surrogate"},
    {0xDC00, "?", false, "a lone low surrogate"},
    // Characters code page 936 does hold, with a lead byte no digit may follow as a trail byte.
    {0x20AC, "\x80", false, "the euro sign, one byte 0x80"},
    {0xE000, "\xAA\xA1", false, "private use in the user-defined area"},
};

struct TextCase {
  std::u16string_view text;
  std::string_view cp936;
};

using namespace std::string_view_literals;

// Whole texts: the rest of the text is kept around each character that becomes '?'.
inline constexpr TextCase kTextCases[] = {
    {u"", ""},
    {u"2.10", "2.10"},
    {u"概率1", "\xB8\xC5\xC2\xCA" "1"},
    {u"２．５", "\xA3\xB2\xA3\xAE\xA3\xB5"},
    {u"€", "\x80"},
    {u"2.5😀3", "2.5?3"},
    {u"😀😀概", "??\xB8\xC5"},
    {u"\xD800" "1"sv, "?1"},
    {u"1\xDC00"sv, "1?"},
    {u"5\xD83D"sv, "5?"},  // the first half of an emoji, at the very end
    {u"\xDC00\xD800"sv, "??"},  // two halves in the wrong order are no pair
    {u"한1", "?1"},  // Hangul is not in code page 936
    {u"4\uFEFF9", "4?9"},
    {u"2.5\0003"sv, "2.5 3"},
    {u"概\000率"sv, "\xB8\xC5 \xC2\xCA"},
    {u"\r\n\r\n", "\r\n\r\n"},
};

}  // namespace quillorn::ui::testing

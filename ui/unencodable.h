#pragma once
// The rule for characters that code page 936 cannot hold, the same in every front-end. A text
// crossing from the toolkit's UTF-16 to the program's code page 936 bytes keeps every character
// code page 936 holds and the rest of the text around the others:
//
//   a character code page 936 holds               -> itself
//   U+0000                                        -> ' '  (the box shows a space; a zero byte
//                                                          would end the text early)
//   a character beyond U+FFFF (a surrogate pair)  -> one '?'  (code page 936 holds none)
//   a lone surrogate, high or low, also at the end -> one '?'
//   any other character code page 936 has no place for, invisible ones (U+FEFF, U+200B, U+00AD)
//   included                                      -> one '?'  ("4", U+FEFF, "9" must not read 49)
//
// PrepareForCodePage936 applies the rule to a UTF-16 text and leaves only characters that the
// front-end's converter writes without a loss; null when the text is already so (nothing to do):
//
//   PrepareForCodePage936(u"2.5😀3", holds)      -> u"2.5?3"
//   PrepareForCodePage936(u"😀😀概", holds)      -> u"??概"
//   PrepareForCodePage936(u"\xD800" "1", holds)  -> u"?1"
//   PrepareForCodePage936(u"1\xD800", holds)     -> u"1?"
//   PrepareForCodePage936(u"4\uFEFF9", holds)    -> u"4?9"
//   PrepareForCodePage936(u"2.5\u00003", holds)  -> u"2.5 3"
//   PrepareForCodePage936(u"한1", holds)         -> u"?1"    (Hangul is not in code page 936)
//   PrepareForCodePage936(u"概率1", holds)       -> null     (nothing to change)
//
// `holds(c)` answers for one character c from U+0080 to U+FFFF that is no surrogate: true when
// code page 936 has a place for it. Every ASCII character is held and never asked about.
// HeldCharacters keeps the answers of a slow probe (one converter call per character) so each
// character is asked about once per run.
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillorn::ui {

inline constexpr char16_t kUnencodableMark = u'?';

constexpr bool IsHighSurrogate(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

template <class Holds>
std::optional<std::u16string> PrepareForCodePage936(std::u16string_view text, Holds&& holds) {
  std::optional<std::u16string> out;
  for (std::size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    std::size_t width = 1;
    char16_t replacement = c;
    if (c == 0) {
      replacement = u' ';
    } else if (c < 0x80) {
      // ASCII: held as itself.
    } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      width = 2;
      replacement = kUnencodableMark;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c) || !holds(c)) {
      replacement = kUnencodableMark;
    }
    if (replacement != c || width != 1) {
      if (!out) out.emplace(text.substr(0, i));
      out->push_back(replacement);
    } else if (out) {
      out->push_back(c);
    }
    i += width;
  }
  return out;
}

// The answers of `probe` for every character from U+0080 to U+FFFF, each asked once.
template <class Probe>
class HeldCharacters {
 public:
  explicit HeldCharacters(Probe probe) : probe_(std::move(probe)) {}

  bool operator()(char16_t c) {
    if (!known_[c]) {
      held_[c] = probe_(c);
      known_[c] = true;
    }
    return held_[c];
  }

 private:
  Probe probe_;
  std::bitset<0x10000> known_;
  std::bitset<0x10000> held_;
};

}  // namespace quillorn::ui

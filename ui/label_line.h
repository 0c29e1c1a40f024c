#pragma once
// How a label draws its text on its one line. A carriage return and a line feed start no new
// line: each of them, alone or in a pair, is drawn as one space. Every other character stays as
// it is. Both front-ends draw what this gives, so a label reads the same on every desktop.
//
//   LabelLine(u"a\r\n\r\nb")   -> u"a    b"    (the joints of the foot note: four spaces)
//   LabelLine(u"\n\r")         -> u"  "
//   LabelLine(u"\r1\n")        -> u" 1 "
//   LabelLine(u"a\tb")         -> u"a\tb"      (only CR and LF are this rule's)
//   LabelLine(u"\u0D0A")       -> u"\u0D0A"    (a character, not the bytes CR and LF)
//   LabelLine(u"")             -> u""
#include <span>
#include <string>
#include <string_view>

namespace quillorn::ui {

// The character drawn in place of `c`: a space for CR (U+000D) and LF (U+000A), else `c`.
constexpr char16_t LabelLineCharacter(char16_t c) noexcept {
  return c == u'\r' || c == u'\n' ? u' ' : c;
}

std::u16string LabelLine(std::u16string_view text);
// The same in place, for a front-end's own UTF-16 string.
void MakeLabelLine(std::span<char16_t> text) noexcept;

}  // namespace quillorn::ui

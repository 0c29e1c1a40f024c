#pragma once
// What a paste puts into an edit box, the same on every front-end. A box holds one line, so a
// pasted text ends before its first line break, CR or LF; what comes before it goes in whole, a
// tab or any other character and any length, and is read later by the usual rules (the code page
// 936 rule, the number reader). The line replaces the selection as any paste does, so a paste
// whose line is empty only deletes the selection.
//
//   PastedLine(u"2.5")          -> u"2.5"
//   PastedLine(u"2.5\n3")       -> u"2.5"
//   PastedLine(u"2.5\r\n3")     -> u"2.5"
//   PastedLine(u"2.5\r3")       -> u"2.5"    (a CR alone ends the line too)
//   PastedLine(u"\n2.5")        -> u""       (the box then reads 0, not 2.5)
//   PastedLine(u"\r\n\r\n")     -> u""
//   PastedLine(u"2.5\t3")       -> u"2.5\t3" (a tab is no line break)
//   PastedLine(u"2.5\u2028" "3") -> unchanged (only CR and LF break the line)
// The same for Windows's wchar_t strings.
#include <string_view>

namespace quillorn::ui {

template <class Char>
constexpr std::basic_string_view<Char> PastedLine(std::basic_string_view<Char> text) noexcept {
  std::size_t end = 0;
  while (end < text.size() && text[end] != Char('\r') && text[end] != Char('\n')) ++end;
  return text.substr(0, end);
}

}  // namespace quillorn::ui

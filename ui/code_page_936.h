#pragma once
// The program's own code page 936 converter, the same on every platform and without a toolkit:
// Windows's code page 936 without best-fit mappings, from a table made when the program is built
// (ui/code_page_936_table.py). Reading follows the byte rule of code_page_936_bytes.h, writing
// the rule for what code page 936 cannot hold of unencodable.h.
//
//   FromCodePage936("\xB8\xC5\xC2\xCA" "1")  -> u"概率1"
//   FromCodePage936("\x80")                   -> u"€"
//   FromCodePage936("\xFF")                   -> u"\uF8F5"  (private use, as Windows reads it)
//   FromCodePage936("\xAA\xA1")               -> u"\uE000"  (the user-defined areas: private use)
//   FromCodePage936("a\x81")                  -> u"a\uFFFD"  (a byte no character begins with,
//   FromCodePage936("\x81" "1")               -> u"\uFFFD" "1"   or a cut-off pair: U+FFFD each,
//                                                            nothing after it lost)
//   ToCodePage936(u"概率1")                   -> "\xB8\xC5\xC2\xCA" "1"
//   ToCodePage936(u"€")                       -> "\x80"
//   ToCodePage936(u"2.5😀3")                  -> "2.5?3"  (one '?' per character without a place)
//   ToCodePage936(u"\u00C0")                  -> "?"      (no best-fit look-alike such as "A")
//   ToCodePage936(u"2.5\u00003")              -> "2.5 3"  (U+0000 becomes the space a box shows)
//
// HeldByCodePage936(c) answers for one character from U+0080 to U+FFFF: true when code page 936
// has a place for it (HeldByCodePage936(u'概') -> true, HeldByCodePage936(u'한') -> false).
#include <string>
#include <string_view>

namespace quillorn::ui {

std::u16string FromCodePage936(std::string_view bytes);
std::string ToCodePage936(std::u16string_view text);
bool HeldByCodePage936(char16_t c);

}  // namespace quillorn::ui

#pragma once
// Where texts cross between the program's code page 936 bytes and Qt's UTF-16 strings: the window
// layer's own converter (ui/code_page_936.h), the one the page and quillorn-batch use, so the Qt
// window needs no text codec of Qt's. Nowhere else does the Qt window convert a text.
//
//   FromCodePage936("\xB8\xC5\xC2\xCA" "1")  -> u"概率1"
//   FromCodePage936("a\x81")                  -> u"a\uFFFD"  (a byte no character begins with,
//                                                or a cut-off pair: U+FFFD each)
//   ToCodePage936(u"概率1")                   -> "\xB8\xC5\xC2\xCA" "1"
//   ToCodePage936(u"２．５")                  -> "\xA3\xB2\xA3\xAE\xA3\xB5"
//   ToCodePage936(u"2.5😀3")                  -> "2.5?3"  (one '?' per character code page 936
//                                                has no place for, the rest kept)
//   ToCodePage936(u"\uFEFF" "4")              -> "?4"     (a byte order mark is a character too)
//   ToCodePage936(u"2.5\u00003")              -> "2.5 3"  (U+0000 becomes the space the box shows)
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace quillorn::qt {

QString FromCodePage936(std::string_view bytes);
std::string ToCodePage936(QStringView text);

}  // namespace quillorn::qt

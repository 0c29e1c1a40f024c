#pragma once
// The page's code page 936 boundary: the program's bytes to the browser's UTF-16 and back, by
// the window layer's rule for characters code page 936 cannot hold (ui/unencodable.h).
//
//   FromCodePage936("93.1%")          -> u"93.1%"
//   FromCodePage936("\xB8\xC5\xC2\xCA") -> u"概率"
//   ToCodePage936(u"2.10")            -> "2.10"
//   ToCodePage936(u"2.5😀3")          -> "2.5?3"
//   ToCodePage936(u"2.5\u00003")      -> "2.5 3"
#include <string>
#include <string_view>

namespace quillorn::web {

std::u16string FromCodePage936(std::string_view bytes);
std::string ToCodePage936(std::u16string_view text);

}  // namespace quillorn::web

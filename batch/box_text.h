#pragma once
// A field's characters as the code page 936 text an edit box holding them gives the calculation,
// through the program's own code page 936 converter (ui/code_page_936.h), the same on every
// platform, so that the batch and the window apply one rule:
//
//   BoxTextOf(u"２．５")   -> "\xA3\xB2\xA3\xAE\xA3\xB5"
//   BoxTextOf(u"2.5😀")    -> "2.5?"   (no place in code page 936)
//   BoxTextOf(u"2\u00005") -> "2 5"    (a zero character becomes the space the box shows)
#include <string>
#include <string_view>

namespace quillorn::batch {

std::string BoxTextOf(std::u16string_view text);

}  // namespace quillorn::batch

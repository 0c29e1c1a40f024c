#pragma once
// Where texts cross between the program's code page 936 bytes and Windows's UTF-16 strings, with
// MultiByteToWideChar and WideCharToMultiByte on code page 936. Nowhere else does the Windows
// program convert a text. The rule for what code page 936 cannot hold is the Linux window's:
//
//   FromCodePage936("\xB8\xC5\xC2\xCA" "1")  -> L"概率1"
//   FromCodePage936("a\x81")                  -> L"a\uFFFD"  (a byte no character begins with,
//                                                or a cut-off pair: U+FFFD each)
//   ToCodePage936(L"概率1")                   -> "\xB8\xC5\xC2\xCA" "1"
//   ToCodePage936(L"2.5😀3")                  -> "2.5?3"  (one '?' per character code page 936
//                                                has no place for, a surrogate pair included)
//   ToCodePage936(L"\xD800" L"1")             -> "?1"     (a lone surrogate likewise)
//   ToCodePage936(L"4\uFEFF9")                -> "4?9"    (an invisible character too)
//   ToCodePage936(std::wstring(L"2.5\0" L"3", 5)) -> "2.5 3" (U+0000 becomes a space: a zero
//                                                byte would end the text early)
//   ToCodePage936(L"\u00C0")                  -> "?"      (no best-fit look-alike such as "A")
#include <string>
#include <string_view>

namespace quillorn::win32 {

std::wstring FromCodePage936(std::string_view bytes);
std::string ToCodePage936(std::wstring_view text);

}  // namespace quillorn::win32

#pragma once
// The fatal report on standard error, for a program (or a moment) without a window: caption,
// ": " and text, converted from code page 936 to what the platform's terminal reads. Outside the
// core library, which holds no platform header; the start-up and the test programs install it
// with SetFatalPresenter.
//
//   PresentOnStandardError("\xB4\xED\xCE\xF3", "x\r\n")   -> "错误: x\r\n" in UTF-8 (Linux, iconv)
//   PresentOnStandardError(caption, "\xFF" "a")            -> "错误: ?a": a byte that is no
//                                                             character becomes '?'
#include <string>
#include <string_view>

namespace quillorn {

// The code page 936 bytes as the terminal's text; each byte that cannot be converted is one '?'.
std::string ForStandardError(std::string_view cp936);

// Writes ForStandardError(caption) + ": " + ForStandardError(text) and flushes.
void PresentOnStandardError(std::string_view caption, std::string_view text);

}  // namespace quillorn

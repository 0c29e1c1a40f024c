#pragma once
// The fatal report on Windows: a modal message box without owner, with the caption, the error
// icon and one OK button, texts converted from code page 936. It returns once OK is pressed.
#include <string_view>

namespace quillorn::win32 {

void PresentInMessageBox(std::string_view caption, std::string_view text);
// The style the box is shown with: MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND.
unsigned FatalBoxStyle() noexcept;

}  // namespace quillorn::win32

#pragma once
// The fatal report on Windows (PresentFatalReport, app/platform.h): a modal message box without
// owner, with the caption, the error icon and one OK button, texts converted from code page 936.
// It returns once OK is pressed.
namespace quillorn::win32 {

// The style the box is shown with: MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND.
unsigned FatalBoxStyle() noexcept;

}  // namespace quillorn::win32

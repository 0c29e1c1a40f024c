/*
 * Shows the fatal report as an ownerless error message box, with caption and text converted from
 * code page 936 to UTF-16 first.
 */
#include "ui/win32/fatal_box.h"

#include <windows.h>

#include <string>

#include "app/platform.h"
#include "ui/win32/text_boundary.h"

namespace quillorn {

unsigned win32::FatalBoxStyle() noexcept {
  return MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND;
}

void PresentFatalReport(std::string_view caption, std::string_view text) {
  const std::wstring wide_caption = win32::FromCodePage936(caption);
  const std::wstring wide_text = win32::FromCodePage936(text);
  // With no owner, MB_TASKMODAL disables this thread's top-level windows until OK is pressed.
  MessageBoxW(nullptr, wide_text.c_str(), wide_caption.c_str(), win32::FatalBoxStyle());
}

}  // namespace quillorn

#include "ui/win32/fatal_box.h"

#include <windows.h>

#include <string>

#include "ui/win32/text_boundary.h"

namespace quillorn::win32 {

unsigned FatalBoxStyle() noexcept { return MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND; }

void PresentInMessageBox(std::string_view caption, std::string_view text) {
  const std::wstring wide_caption = FromCodePage936(caption);
  const std::wstring wide_text = FromCodePage936(text);
  MessageBoxW(nullptr, wide_text.c_str(), wide_caption.c_str(), FatalBoxStyle());
}

}  // namespace quillorn::win32

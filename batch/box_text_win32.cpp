// The Windows side: the Win32 window's boundary (wchar_t is a UTF-16 unit there).
#include "batch/box_text.h"
#include "ui/win32/text_boundary.h"

namespace quillorn::batch {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::string BoxTextOf(std::u16string_view text) {
  return win32::ToCodePage936(
      std::wstring_view(reinterpret_cast<const wchar_t*>(text.data()), text.size()));
}

}  // namespace quillorn::batch

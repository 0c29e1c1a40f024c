// GetControlText and SetControlText on the Windows window (app/platform.h).
#include <windows.h>

#include <string>

#include "app/platform.h"
#include "ui/win32/main_window.h"
#include "ui/win32/text_boundary.h"
#include "ui/win32/window_shell.h"
#include "ui/window_shell_record.h"

namespace quillorn {

Text GetControlText(std::uint32_t window, std::string_view box) {
  HWND edit = ui::FindBox(win32::FindOpenWindow(window), box);
  // WM_GETTEXT reads the whole text without touching caret or selection. Odds fit the buffer
  // on the stack, read with one message; a longer text is measured (WM_GETTEXTLENGTH) and read
  // again whole.
  wchar_t quick[64];
  int got = GetWindowTextW(edit, quick, static_cast<int>(std::size(quick)));
  if (got <= 0) return Text{};
  if (static_cast<std::size_t>(got) + 1 < std::size(quick)) {
    return Text::Copy(
        win32::ToCodePage936(std::wstring_view(quick, static_cast<std::size_t>(got))));
  }
  const auto length = static_cast<std::size_t>(GetWindowTextLengthW(edit));
  std::wstring text(length + 1, L'\0');
  got = GetWindowTextW(edit, text.data(), static_cast<int>(length + 1));
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  if (text.empty()) return Text{};
  return Text::Copy(win32::ToCodePage936(text));
}

void SetControlText(std::uint32_t window, std::string_view box, const char* text) {
  HWND edit = ui::FindBox(win32::FindOpenWindow(window), box);
  const std::wstring wide = text != nullptr ? win32::FromCodePage936(text) : std::wstring();
  // WM_SETTEXT replaces the whole text, read-only or not, and the box tells its parent once
  // with EN_CHANGE; the focus stays where it is.
  SetWindowTextW(edit, wide.c_str());
}

}  // namespace quillorn

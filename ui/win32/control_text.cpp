#include "ui/win32/control_text.h"

#include <windows.h>

#include <array>
#include <string>

#include "app/fatal_report.h"
#include "hedge/hedge.h"
#include "ui/win32/main_window.h"
#include "ui/win32/text_boundary.h"
#include "ui/win32/window_shell.h"

namespace quillorn::win32 {
namespace {

HWND FindBox(std::uint32_t window_id, std::string_view name) {
  MainWindow* window = FindOpenWindow(window_id);
  if (window == nullptr) ReportFatalError(kMessageWindowNotLoaded, 0);
  HWND box = window->EditBox(name);
  if (box == nullptr) ReportFatalError(kMessageControlNotLoaded, 0);
  return box;
}

#define QL_EDIT "\xB1\xE0\xBC\xAD\xBF\xF2"  // 编辑框
constexpr std::array<const char*, 12> kBoxNames = {
    "",          QL_EDIT "1", QL_EDIT "2", QL_EDIT "3",  QL_EDIT "4",  QL_EDIT "5",
    QL_EDIT "6", QL_EDIT "7", QL_EDIT "8", QL_EDIT "9",  QL_EDIT "10", QL_EDIT "11"};

std::string_view BoxName(int box) {
  return box >= 1 && box <= 11 ? kBoxNames[static_cast<std::size_t>(box)] : std::string_view();
}

class MainWindowBoxes final : public HedgeBoxes {
 public:
  Text GetControlText(int box) override {
    return win32::GetControlText(ui::kMainWindowId, BoxName(box));
  }
  void SetControlText(int box, const char* text) override {
    win32::SetControlText(ui::kMainWindowId, BoxName(box), text);
  }
};

}  // namespace

Text GetControlText(std::uint32_t window, std::string_view box) {
  HWND edit = FindBox(window, box);
  // WM_GETTEXT reads the whole text without touching caret or selection. Odds fit the buffer
  // on the stack, read with one message; a longer text is measured (WM_GETTEXTLENGTH) and read
  // again whole.
  wchar_t quick[64];
  int got = GetWindowTextW(edit, quick, static_cast<int>(std::size(quick)));
  if (got <= 0) return Text{};
  if (static_cast<std::size_t>(got) + 1 < std::size(quick)) {
    return Text::Copy(ToCodePage936(std::wstring_view(quick, static_cast<std::size_t>(got))));
  }
  const auto length = static_cast<std::size_t>(GetWindowTextLengthW(edit));
  std::wstring text(length + 1, L'\0');
  got = GetWindowTextW(edit, text.data(), static_cast<int>(length + 1));
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  if (text.empty()) return Text{};
  return Text::Copy(ToCodePage936(text));
}

void SetControlText(std::uint32_t window, std::string_view box, const char* text) {
  HWND edit = FindBox(window, box);
  const std::wstring wide = text != nullptr ? FromCodePage936(text) : std::wstring();
  // WM_SETTEXT replaces the whole text, read-only or not, and the box tells its parent once
  // with EN_CHANGE; the focus stays where it is.
  SetWindowTextW(edit, wide.c_str());
}

void CalculateHedge() {
  MainWindowBoxes boxes;
  quillorn::CalculateHedge(boxes);
}

}  // namespace quillorn::win32

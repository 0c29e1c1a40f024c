// The message loop of the Windows program: GetMessageW, the window's own keys first (exactly
// the key table, not IsDialogMessage, which takes Enter and Esc its own way), then
// TranslateMessage and DispatchMessageW.
#include "app/win32/program_entry.h"
#include "ui/win32/key_table.h"
#include "ui/win32/main_window.h"
#include "ui/win32/window_shell.h"

namespace quillorn::win32 {
namespace {

int g_quit_code = 0;

Key KeyOf(WPARAM virtual_key) {
  switch (virtual_key) {
    case VK_TAB:
      return Key::kTab;
    case VK_ESCAPE:
      return Key::kEscape;
    case VK_RETURN:
      return Key::kEnter;
    case VK_F1:
      return Key::kF1;
    default:
      return Key::kOther;
  }
}

bool Down(int virtual_key) { return (GetKeyState(virtual_key) & 0x8000) != 0; }

}  // namespace

bool PreTranslateKey(const MSG& message) {
  // Alt combinations arrive as WM_SYSKEYDOWN and are never taken.
  if (message.message != WM_KEYDOWN) return false;
  MainWindow* window = FindOpenWindowOf(message.hwnd);
  if (window == nullptr) return false;
  const KeyPress press{KeyOf(message.wParam), Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU)};
  switch (WindowKeyFor(press)) {
    case WindowKey::kNextControl:
      window->MoveFocus(true);
      return true;
    case WindowKey::kPreviousControl:
      window->MoveFocus(false);
      return true;
    case WindowKey::kClose:
      // Exactly what the close button does.
      SendMessageW(window->handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
    case WindowKey::kNotTaken:
      return false;
  }
  return false;
}

void RunEventLoop() {
  SetLoopEntered(true);
  if (OpenWindowCount() == 0) return;
  MSG message;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      g_quit_code = static_cast<int>(message.wParam);
      return;
    }
    if (got < 0) return;  // an invalid window handle: nothing this loop could repair
    if (PreTranslateKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

int QuitCode() noexcept { return g_quit_code; }

}  // namespace quillorn::win32

// The message loop of the Windows program (app/platform.h): GetMessageW, the window's own keys
// first (exactly the key table, not IsDialogMessage, which takes Enter and Esc its own way), then
// TranslateMessage and DispatchMessageW.
#include "app/platform.h"
#include "app/win32/program_entry.h"
#include "ui/win32/main_window.h"
#include "ui/win32/window_shell.h"
#include "ui/window_keys.h"

namespace quillorn {
namespace win32 {
namespace {

ui::WindowKey KeyOf(WPARAM virtual_key) {
  switch (virtual_key) {
    case VK_TAB:
      return ui::WindowKey::kTab;
    case VK_ESCAPE:
      return ui::WindowKey::kEscape;
    case VK_RETURN:
      return ui::WindowKey::kEnter;
    case VK_F1:
      return ui::WindowKey::kF1;
    default:
      return ui::WindowKey::kOther;
  }
}

bool Down(int virtual_key) { return (GetKeyState(virtual_key) & 0x8000) != 0; }

// The modifiers held with the key, as the message's thread sees them.
ui::KeyModifiers HeldModifiers() {
  ui::KeyModifiers held = ui::kNoModifiers;
  if (Down(VK_SHIFT)) held |= ui::kShift;
  if (Down(VK_CONTROL)) held |= ui::kCtrl;
  if (Down(VK_MENU)) held |= ui::kAlt;
  if (Down(VK_LWIN) || Down(VK_RWIN)) held |= ui::kLogo;
  return held;
}

}  // namespace

bool PreTranslateKey(const MSG& message) {
  // Alt combinations arrive as WM_SYSKEYDOWN and are never taken.
  if (message.message != WM_KEYDOWN) return false;
  MainWindow* window = FindOpenWindowOf(message.hwnd);
  if (window == nullptr) return false;
  switch (ui::WindowKeyAction(window->definition(), KeyOf(message.wParam), HeldModifiers())) {
    case ui::KeyAction::kFocusNext:
      window->MoveFocus(ui::TabDirection::kForward);
      return true;
    case ui::KeyAction::kFocusPrevious:
      window->MoveFocus(ui::TabDirection::kBackward);
      return true;
    case ui::KeyAction::kClose:
      // Exactly what the close button does.
      SendMessageW(window->handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
    case ui::KeyAction::kNone:
      return false;
  }
  return false;
}

}  // namespace win32

int RunPlatformEventLoop() {
  MSG message;
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got < 0) return 0;  // an invalid window handle: nothing this loop could repair
    if (win32::PreTranslateKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void PostQuitRequest(int code) noexcept { PostQuitMessage(code); }

}  // namespace quillorn

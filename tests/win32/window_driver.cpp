/*
 * Drives the real window through one shared message pump. Pump records WM_QUIT in two file-level
 * variables, which QuitSeen reads and ForgetQuit resets. Every input helper sends its events
 * through SendInput and then calls Pump, so the window has handled the input before the caller
 * checks the result.
 */
#include "window_driver.h"

#include <vector>

#include "app/win32/program_entry.h"

namespace quillorn::win32_test {
namespace {
bool g_quit_seen = false;
// -12345 means no quit has been recorded; ForgetQuit puts it back.
int g_quit_code = -12345;

void Send(std::vector<INPUT>& inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT KeyInput(WORD virtual_key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtual_key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}
}  // namespace

void Pump(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        g_quit_seen = true;
        g_quit_code = static_cast<int>(message.wParam);
        // A quit is only recorded and never dispatched, and the loop carries on, so the remaining
        // time is still pumped.
        continue;
      }
      if (win32::PreTranslateKey(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Unsigned subtraction stays correct when the tick count wraps. The wait covers only the time
    // left and ends early when any message arrives: with 30 ms and 12 already spent, it waits at
    // most 18.
    const DWORD spent = GetTickCount() - start;
    if (spent >= milliseconds) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - spent, QS_ALLINPUT);
  }
}

bool QuitSeen(int* code) {
  if (code != nullptr) *code = g_quit_code;
  return g_quit_seen;
}
void ForgetQuit() {
  g_quit_seen = false;
  g_quit_code = -12345;
}

void PressKey(WORD virtual_key, unsigned modifiers) {
  std::vector<INPUT> inputs;
  // Modifiers go down in the order Ctrl, Shift, Alt, Logo and come up in reverse, so the key press
  // sits inside them: Ctrl+Shift+Tab is six events.
  if (modifiers & kCtrl) inputs.push_back(KeyInput(VK_CONTROL, false));
  if (modifiers & kShift) inputs.push_back(KeyInput(VK_SHIFT, false));
  if (modifiers & kAlt) inputs.push_back(KeyInput(VK_MENU, false));
  if (modifiers & kLogo) inputs.push_back(KeyInput(VK_LWIN, false));
  inputs.push_back(KeyInput(virtual_key, false));
  inputs.push_back(KeyInput(virtual_key, true));
  if (modifiers & kLogo) inputs.push_back(KeyInput(VK_LWIN, true));
  if (modifiers & kAlt) inputs.push_back(KeyInput(VK_MENU, true));
  if (modifiers & kShift) inputs.push_back(KeyInput(VK_SHIFT, true));
  if (modifiers & kCtrl) inputs.push_back(KeyInput(VK_CONTROL, true));
  Send(inputs);
  Pump();
}

void TypeText(std::wstring_view text) {
  std::vector<INPUT> inputs;
  for (const wchar_t c : text) {
    for (const bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE the UTF-16 unit travels in wScan and wVk stays zero, so a character
      // outside the BMP is sent as its two surrogate units.
      input.ki.wScan = static_cast<WORD>(c);
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  // Empty text sends nothing but still pumps.
  if (!inputs.empty()) Send(inputs);
  Pump();
}

void ClickAt(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
  // The cursor move is pumped first so the press lands where the cursor already is.
  Pump(10);
  std::vector<INPUT> inputs(2);
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  Send(inputs);
  Pump();
}

void DragAt(HWND window, int x, int y, int to_x) {
  POINT from{x, y};
  POINT to{to_x, y};
  ClientToScreen(window, &from);
  ClientToScreen(window, &to);
  SetCursorPos(from.x, from.y);
  Pump(10);
  std::vector<INPUT> press(1);
  press[0].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  Send(press);
  Pump(10);
  // The press is pumped before the cursor moves, so the window sees the button go down at the
  // starting point.
  SetCursorPos(to.x, to.y);
  std::vector<INPUT> move(1);
  move[0].type = INPUT_MOUSE;
  move[0].mi.dwFlags = MOUSEEVENTF_MOVE;  // no distance: the cursor is already there
  Send(move);
  Pump(10);
  std::vector<INPUT> release(1);
  release[0].type = INPUT_MOUSE;
  release[0].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  Send(release);
  Pump();
}

bool SetClipboardText(std::wstring_view text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // The extra unit holds the terminating zero that CF_UNICODETEXT needs.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  auto* target = static_cast<wchar_t*>(GlobalLock(memory));
  text.copy(target, text.size());
  target[text.size()] = L'\0';
  GlobalUnlock(memory);
  const bool done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  return done;
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  // Returns an empty string when the clipboard cannot be opened or holds no Unicode text.
  if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* source = static_cast<const wchar_t*>(GlobalLock(memory))) {
      text = source;
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return text;
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // One unit more than the length gives room for the terminator; the string is then cut to the
  // count actually copied, or to zero when the call fails.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

// Each name is a fixed code-page-936 prefix followed by the decimal number, so number 12 appends
// the bytes "12".
std::string BoxName(int number) { return "\xB1\xE0\xBC\xAD\xBF\xF2" + std::to_string(number); }
std::string LabelName(int number) { return "\xB1\xEA\xC7\xA9" + std::to_string(number); }

}  // namespace quillorn::win32_test

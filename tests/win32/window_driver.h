#pragma once
// Driving the real window the way a person does: SendInput keys, characters and clicks, the
// clipboard, and a message pump that runs the program's own pre-translation of keys.
#include <windows.h>

#include <string>
#include <string_view>

namespace quillorn::win32_test {

// Takes the messages that arrive within `milliseconds` (and at least every one already queued),
// offering keys to the window's key table first as the program's loop does. A quit request is
// noted for QuitSeen().
void Pump(DWORD milliseconds = 30);
bool QuitSeen(int* code = nullptr);
void ForgetQuit();

// A key press with modifiers through SendInput, then Pump().
enum Modifier : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kLogo = 8 };
void PressKey(WORD virtual_key, unsigned modifiers = kNone);
// Each UTF-16 unit of `text` as a typed character (KEYEVENTF_UNICODE), then Pump().
void TypeText(std::wstring_view text);
// A left click at a point of `window`'s client area, then Pump().
void ClickAt(HWND window, int x, int y);
// The left button pressed at (x, y) of `window`'s client area, moved to (to_x, y) and released
// there, then Pump().
void DragAt(HWND window, int x, int y, int to_x);

bool SetClipboardText(std::wstring_view text);
std::wstring ClipboardText();

std::wstring WindowText(HWND window);
// The program's name of a control as code page 936 bytes: "编辑框" + number.
std::string BoxName(int number);
std::string LabelName(int number);

}  // namespace quillorn::win32_test

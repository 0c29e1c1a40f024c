// The floor of the start-up benchmark: a bare Win32 window of the program's size with one label
// (the first piece of the foot note, in the default user-interface font), nothing else.
// Built a second time with QUILLORN_BARE_CONTROLS: the same window with the program's 27
// controls as the system's plain EDIT, STATIC and BUTTON windows at their places (no fonts, no
// subclassing, no names), which shows what the controls alone cost a start.
#include <windows.h>

#if defined(QUILLORN_BARE_CONTROLS)
#include <string>

#include "ui/window_definition.h"
#endif

namespace {

#if defined(QUILLORN_BARE_CONTROLS)
void CreatePlainControls(HWND window, HINSTANCE instance) {
  for (const quillorn::ui::ControlDefinition& c : quillorn::ui::MainWindowDefinition().controls) {
    std::wstring text;
    if (c.text != nullptr) {
      text.resize(64);
      const int got = MultiByteToWideChar(936, 0, c.text, -1, text.data(), static_cast<int>(text.size()));
      text.resize(got > 0 ? static_cast<std::size_t>(got - 1) : 0);  // without the terminating zero
    }
    const wchar_t* kind = c.kind == quillorn::ui::ControlKind::kEditBox ? L"EDIT"
                          : c.kind == quillorn::ui::ControlKind::kLabel ? L"STATIC"
                                                                        : L"BUTTON";
    CreateWindowExW(c.kind == quillorn::ui::ControlKind::kEditBox ? WS_EX_CLIENTEDGE : 0, kind,
                    text.c_str(), WS_CHILD | WS_VISIBLE, c.left, c.top,
                    c.width, c.height, window, nullptr, instance, nullptr);
  }
}
#endif

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = L"BareWindow";
  RegisterClassExW(&wc);
  HWND window = CreateWindowExW(0, L"BareWindow", L"Quillorn",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                                (GetSystemMetrics(SM_CXSCREEN) - 483) / 2,
                                (GetSystemMetrics(SM_CYSCREEN) - 366) / 2, 483, 366, nullptr, nullptr,
                                instance, nullptr);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  // 注意：输入数据必须符合以下规定
  HWND label = CreateWindowExW(0, L"STATIC",
                               L"\x6CE8\x610F\xFF1A\x8F93\x5165\x6570\x636E\x5FC5\x987B\x7B26\x5408"
                               L"\x4EE5\x4E0B\x89C4\x5B9A",
                               WS_CHILD | WS_VISIBLE | SS_LEFT, 16, 240, 448, 72, window, nullptr,
                               instance, nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
#if defined(QUILLORN_BARE_CONTROLS)
  CreatePlainControls(window, instance);
#endif
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(font);
  return 0;
}

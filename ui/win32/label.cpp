#include "ui/win32/label.h"

#include <string>

#include "ui/label_line.h"

namespace quillorn::win32 {
namespace {

constexpr wchar_t kLabelClass[] = L"QuillornLabel";
// Window extra bytes: the font (WM_SETFONT) and the alignment.
constexpr int kFontSlot = 0;
constexpr int kAlignmentSlot = static_cast<int>(sizeof(LONG_PTR));

void Paint(HWND label, HDC dc) {
  RECT area;
  GetClientRect(label, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  const int length = GetWindowTextLengthW(label);
  if (length <= 0) return;
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(label, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(got));
  // CR and LF as the window layer draws them on one line (DrawTextW would show their glyphs,
  // boxes in most fonts).
  ui::MakeLabelLine({reinterpret_cast<char16_t*>(text.data()), text.size()});
  const auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(label, kFontSlot));
  const HGDIOBJ old_font = font ? SelectObject(dc, font) : nullptr;
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  const auto alignment =
      static_cast<ui::TextAlignment>(GetWindowLongPtrW(label, kAlignmentSlot));
  DrawTextW(dc, text.data(), got, &area, LabelDrawFlags(alignment));
  if (old_font) SelectObject(dc, old_font);
}

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(label, &ps);
      Paint(label, dc);
      EndPaint(label, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(label, reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole label
    case WM_SETFONT:
      SetWindowLongPtrW(label, kFontSlot, static_cast<LONG_PTR>(wparam));
      if (LOWORD(lparam)) InvalidateRect(label, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrW(label, kFontSlot);
    case WM_NCHITTEST:
      // A click passes through to the window beneath, which binds nothing to it.
      return HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    default:
      return DefWindowProcW(label, message, wparam, lparam);
  }
}

}  // namespace

UINT LabelDrawFlags(ui::TextAlignment alignment) noexcept {
  // DT_SINGLELINE: one line (CR and LF are spaces by then); no DT_WORDBREAK, no ellipsis;
  // DT_NOPREFIX keeps '&' as written.
  return DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
         (alignment == ui::TextAlignment::kLeft ? DT_LEFT : DT_CENTER);
}

bool RegisterLabelClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  if (GetClassInfoExW(instance, kLabelClass, &wc)) return true;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &LabelProc;
  wc.cbWndExtra = 2 * static_cast<int>(sizeof(LONG_PTR));
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kLabelClass;
  return RegisterClassExW(&wc) != 0;
}

HWND CreateLabel(HWND parent, const ui::ControlDefinition& control, const wchar_t* text,
                 HINSTANCE instance) {
  HWND label = CreateWindowExW(0, kLabelClass, text, WS_CHILD | WS_CLIPSIBLINGS, control.left,
                               control.top, control.width, control.height, parent, nullptr,
                               instance, nullptr);
  if (label != nullptr) {
    SetWindowLongPtrW(label, kAlignmentSlot, static_cast<LONG_PTR>(control.alignment));
  }
  return label;
}

}  // namespace quillorn::win32

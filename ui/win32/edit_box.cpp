#include "ui/win32/edit_box.h"

#include <string>
#include <string_view>

#include "ui/edit_box_line.h"
#include "ui/pasted_line.h"

namespace quillorn::win32 {
namespace {

constexpr wchar_t kOriginalProc[] = L"QuillornEditProc";

int LineHeight(HWND box) {
  HDC dc = GetDC(box);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
  const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  if (old) SelectObject(dc, old);
  ReleaseDC(box, dc);
  return metrics.tmHeight;
}

// Fills `thickness` pixels inside `r`: `top_left` along the top and left, `bottom_right` along
// the bottom and right (which take the two corners they share with the others).
void Ring(HDC dc, const RECT& r, int thickness, COLORREF top_left, COLORREF bottom_right) {
  HBRUSH dark = CreateSolidBrush(top_left);
  HBRUSH light = CreateSolidBrush(bottom_right);
  const RECT top = {r.left, r.top, r.right - thickness, r.top + thickness};
  const RECT left = {r.left, r.top, r.left + thickness, r.bottom - thickness};
  const RECT bottom = {r.left, r.bottom - thickness, r.right, r.bottom};
  const RECT right = {r.right - thickness, r.top, r.right, r.bottom};
  FillRect(dc, &top, dark);
  FillRect(dc, &left, dark);
  FillRect(dc, &bottom, light);
  FillRect(dc, &right, light);
  DeleteObject(dark);
  DeleteObject(light);
}

// Paints everything of the box outside its text area: the sunken 3-D edge in the border that
// the client edge leaves (its outer half shadow above and left, highlight below and right; its
// inner half dark shadow and light, as DrawEdge's EDGE_SUNKEN draws it), whatever that border's
// width at the window's DPI, and inside it the bands in the background colour. The control's
// own frame is never drawn: with common controls 6 it is the theme's flat one-colour line.
void PaintFrame(HWND box) {
  RECT window;
  GetWindowRect(box, &window);
  const RECT text = EditBoxTextArea(box);
  const RECT whole = {0, 0, window.right - window.left, window.bottom - window.top};
  const int edge = text.left;  // the client edge is as wide on every side
  HDC dc = GetWindowDC(box);
  if (edge > 0) {
    const int outer = (edge + 1) / 2;
    Ring(dc, whole, outer, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    const RECT inside = {outer, outer, whole.right - outer, whole.bottom - outer};
    if (edge > outer) {
      Ring(dc, inside, edge - outer, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    }
  }
  const RECT inner = {edge, edge, whole.right - edge, whole.bottom - edge};
  const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  const RECT above = {inner.left, inner.top, inner.right, text.top};
  const RECT below = {inner.left, text.bottom, inner.right, inner.bottom};
  const RECT left = {inner.left, text.top, text.left, text.bottom};
  const RECT right = {text.right, text.top, inner.right, text.bottom};
  for (const RECT& r : {above, below, left, right}) {
    if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, white);
  }
  ReleaseDC(box, dc);
}

// A paste by the window layer's rule (ui/pasted_line.h), not the control's own: the clipboard's
// text up to its first line break, over the selection, undoable; nothing in a read-only box.
void PasteLine(HWND box) {
  if ((GetWindowLongPtrW(box, GWL_STYLE) & ES_READONLY) != 0) return;
  if (!OpenClipboard(box)) return;
  std::wstring line;
  bool pasted = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Up to the terminating zero, and never past the block.
      const std::size_t units = GlobalSize(data) / sizeof(wchar_t);
      std::size_t length = 0;
      while (length < units && text[length] != L'\0') ++length;
      line = ui::PastedLine(std::wstring_view(text, length));
      pasted = true;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  if (pasted) SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

LRESULT CALLBACK EditProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto original = reinterpret_cast<WNDPROC>(GetPropW(box, kOriginalProc));
  switch (message) {
    case WM_NCCALCSIZE: {
      const LRESULT result = CallWindowProcW(original, box, message, wparam, lparam);
      RECT* area = wparam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0]
                          : reinterpret_cast<RECT*>(lparam);
      // The client area is the one-line text area; the bands above and below are frame.
      const int line = LineHeight(box);
      const int inner = area->bottom - area->top;
      if (line > 0 && inner > line) {
        const ui::TextArea text = ui::EditBoxTextArea(area->top, inner, line);
        area->top = text.top;
        area->bottom = text.bottom;
      }
      return result;
    }
    case WM_NCPAINT:
      PaintFrame(box);
      return 0;
    case WM_NCHITTEST: {
      const LRESULT hit = CallWindowProcW(original, box, message, wparam, lparam);
      // The bands are frame: the pointer there is over the box but not over its text.
      return hit == HTNOWHERE ? HTBORDER : hit;
    }
    case WM_PASTE:
      PasteLine(box);
      return 0;
    case WM_KEYDOWN:
      // Shift+Insert pastes through WM_PASTE too (some edit controls paste it directly).
      if (wparam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0 &&
          GetKeyState(VK_MENU) >= 0) {
        SendMessageW(box, WM_PASTE, 0, 0);
        return 0;
      }
      return CallWindowProcW(original, box, message, wparam, lparam);
    case WM_GETOBJECT:
      SendMessageW(GetParent(box), kAccessibleObjectAsked, 0, 0);
      return CallWindowProcW(original, box, message, wparam, lparam);
    case WM_NCDESTROY:
      RemovePropW(box, kOriginalProc);
      return CallWindowProcW(original, box, message, wparam, lparam);
    default:
      return CallWindowProcW(original, box, message, wparam, lparam);
  }
}

}  // namespace

HWND CreateEditBox(HWND parent, const ui::ControlDefinition& control, int id, HINSTANCE instance) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL;
  if (control.read_only) style |= ES_READONLY;
  HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", style, control.left, control.top,
                             control.width, control.height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (box == nullptr) return nullptr;
  // The default limit of 32,767 characters would cut a long paste.
  SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
  SetPropW(box, kOriginalProc,
           reinterpret_cast<HANDLE>(GetWindowLongPtrW(box, GWLP_WNDPROC)));
  SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc));
  return box;
}

void SetEditBoxFont(HWND box, HFONT font) {
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  RECT rect;
  GetWindowRect(box, &rect);
  MapWindowPoints(nullptr, GetParent(box), reinterpret_cast<POINT*>(&rect), 2);
  const int height =
      ui::EditBoxHeight(rect.bottom - rect.top, LineHeight(box), GetSystemMetrics(SM_CYEDGE));
  SetWindowPos(box, nullptr, rect.left, rect.top, rect.right - rect.left, height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

RECT EditBoxTextArea(HWND box) {
  RECT window;
  GetWindowRect(box, &window);
  RECT client;
  GetClientRect(box, &client);
  MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -window.left, -window.top);
  return client;
}

}  // namespace quillorn::win32

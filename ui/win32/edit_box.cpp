#include "ui/win32/edit_box.h"

#include "ui/edit_box_line.h"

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

// Fills the bands between the sunken edge and the text area with the background colour.
void PaintBands(HWND box) {
  RECT window;
  GetWindowRect(box, &window);
  RECT client;
  GetClientRect(box, &client);
  MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -window.left, -window.top);
  const int edge_x = GetSystemMetrics(SM_CXEDGE);
  const int edge_y = GetSystemMetrics(SM_CYEDGE);
  const RECT inner = {edge_x, edge_y, window.right - window.left - edge_x,
                      window.bottom - window.top - edge_y};
  HDC dc = GetWindowDC(box);
  const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  const RECT above = {inner.left, inner.top, inner.right, client.top};
  const RECT below = {inner.left, client.bottom, inner.right, inner.bottom};
  const RECT left = {inner.left, client.top, client.left, client.bottom};
  const RECT right = {client.right, client.top, inner.right, client.bottom};
  for (const RECT& r : {above, below, left, right}) {
    if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, white);
  }
  ReleaseDC(box, dc);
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
    case WM_NCPAINT: {
      const LRESULT result = CallWindowProcW(original, box, message, wparam, lparam);
      PaintBands(box);
      return result;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = CallWindowProcW(original, box, message, wparam, lparam);
      // The bands are frame: the pointer there is over the box but not over its text.
      return hit == HTNOWHERE ? HTBORDER : hit;
    }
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
  const int lowest = LineHeight(box) + 2 * GetSystemMetrics(SM_CYEDGE);
  const int height = rect.bottom - rect.top < lowest ? lowest : rect.bottom - rect.top;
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

// The Windows window driven as a person drives it, under wine: keys, characters and clicks
// through SendInput, the clipboard, and the program's own message pre-translation.
#include <windows.h>
#include <oleacc.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/win32/program_entry.h"
#include "ui/label_line.h"
#include "ui/placement.h"
#include "ui/win32/accessible_names.h"
#include "app/platform.h"
#include "app/program_entry.h"
#include "ui/win32/edit_box.h"
#include "ui/win32/label.h"
#include "ui/win32/main_window.h"
#include "ui/win32/text_boundary.h"
#include "ui/win32/window_shell.h"
#include "ui/window_shell_record.h"
#include "code_page_936_cases.h"
#include "paste_cases.h"
#include "pointer_and_arrow_cases.h"
#include "win32_check.h"
#include "window_driver.h"

namespace quillorn::win32_test {
namespace {

using win32::FindOpenWindow;
using win32::MainWindow;

int g_clicks = 0;
void CountingClick() {
  ++g_clicks;
  CalculateHedge();
}

MainWindow* Window() { return FindOpenWindow(ui::kMainWindowId); }
HWND Box(int n) { return Window()->FindEditBox(BoxName(n)); }
HWND Button() { return Window()->FindControl("\xB0\xB4\xC5\xA5" "1"); }  // 按钮1
HWND Label(int n) { return Window()->FindControl(LabelName(n)); }
int Scale(int value) { return MulDiv(value, static_cast<int>(Window()->dpi()), 96); }

std::string Get(int n) {
  const Text text = GetControlText(ui::kMainWindowId, BoxName(n));
  return text.absent() ? std::string("(absent)") : std::string(text.view());
}
void Set(int n, const char* text) { SetControlText(ui::kMainWindowId, BoxName(n), text); }

// InitShell makes the folder of the program's own .exe the current directory.
void TestCurrentDirectory() {
  SetCurrentDirectoryW(L"C:\\");
  InitShell();
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder(self, length);
  folder.resize(folder.find_last_of(L'\\'));
  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  CHECK(folder == current);
}

void OpenWindow() {
  static constexpr ui::HandlerBinding kBindings[] = {{ui::Handler::kCalculateHedge, &CountingClick}};
  ui::ReadWindowDefinitions(ui::StoredWindowDefinitions(), kBindings);
  ui::SetLoopEntered(true);
  LoadWindow(ui::kMainWindowId);
  Pump(200);
  SetForegroundWindow(Window()->handle());
  Pump(100);
}

// The control's rectangle in the client coordinates of the main window.
RECT ClientRect(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, Window()->handle(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Focus(HWND control) {
  SetFocus(control);
  Pump(10);
}

// Replaces an input box's text by typing, as a person does: select all, then type (or Delete).
void TypeInto(int n, const std::wstring& text) {
  Focus(Box(n));
  SendMessageW(Box(n), EM_SETSEL, 0, -1);
  if (text.empty()) {
    PressKey(VK_DELETE);
  } else {
    TypeText(text);
  }
}

void ClickButton() {
  const RECT r = ClientRect(Button());
  ClickAt(Window()->handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void TestGeometry() {
  HWND window = Window()->handle();
  const int width = Scale(483);
  const int height = Scale(366);
  RECT outer;
  GetWindowRect(window, &outer);
  const ui::ScreenPoint place = ui::CentreOnScreen(GetSystemMetrics(SM_CXSCREEN),
                                                   GetSystemMetrics(SM_CYSCREEN), width, height);
  CHECK_EQ(outer.left, place.x);
  CHECK_EQ(outer.top, place.y);
  CHECK_EQ(outer.right - outer.left, width);
  CHECK_EQ(outer.bottom - outer.top, height);
  if (Window()->dpi() == 96 && GetSystemMetrics(SM_CXSCREEN) == 1024 &&
      GetSystemMetrics(SM_CYSCREEN) == 768) {
    CHECK_EQ(outer.left, 270);
    CHECK_EQ(outer.top, 201);
  }
  CHECK_EQ(ui::CentreOnScreen(400, 768, 483, 366).x, -41);
  CHECK(GetSystemMetrics(SM_CXSCREEN) >= 1024);
  // Frame, title-bar buttons, taskbar button, no owner.
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  CHECK((style & WS_CAPTION) == WS_CAPTION);
  CHECK((style & WS_THICKFRAME) != 0);
  CHECK((style & WS_SYSMENU) != 0);
  CHECK((style & WS_MINIMIZEBOX) != 0);
  CHECK((style & WS_MAXIMIZEBOX) == 0);
  CHECK((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0);
  CHECK(GetWindow(window, GW_OWNER) == nullptr);
  CHECK(WindowText(window) == L"Quillorn");
  CHECK_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
  CHECK(GetClassLongPtrW(window, GCLP_HICON) != 0);
  CHECK(GetClassLongPtrW(window, GCLP_HICONSM) != 0);
  // Every control where the definition puts it, the last created on top.
  const ui::WindowDefinition& definition = ui::MainWindowDefinition();
  HWND top = GetWindow(window, GW_CHILD);
  CHECK(top == Label(15));
  CHECK(GetWindow(top, GW_HWNDLAST) == Box(1));
  for (const ui::ControlDefinition& c : definition.controls) {
    const RECT r = ClientRect(Window()->FindControl(c.name));
    CHECK_EQ(r.left, Scale(c.left));
    CHECK_EQ(r.top, Scale(c.top));
    CHECK_EQ(r.right - r.left, Scale(c.width));
    CHECK_EQ(r.bottom - r.top, Scale(c.height));
    CHECK(IsWindowVisible(Window()->FindControl(c.name)));
  }
  // The default user-interface font, at the window's DPI.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, Window()->dpi());
  LOGFONTW used{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Box(1), WM_GETFONT, 0, 0)), sizeof used, &used);
  CHECK(std::wstring(used.lfFaceName) == metrics.lfMessageFont.lfFaceName);
  CHECK_EQ(used.lfHeight, metrics.lfMessageFont.lfHeight);
  // The button is a plain push button, never the default one.
  CHECK_EQ(GetWindowLongPtrW(Button(), GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_PUSHBUTTON));
}

void TestEditBoxSettings() {
  for (int n = 1; n <= 11; ++n) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Box(n), GWL_STYLE));
    const bool read_only = n == 4 || n >= 8;
    CHECK(((style & ES_READONLY) != 0) == read_only);
    CHECK((style & ES_CENTER) != 0);
    CHECK((style & ES_AUTOHSCROLL) != 0);
    CHECK((style & (ES_MULTILINE | ES_NOHIDESEL | WS_DISABLED)) == 0);
    CHECK((GetWindowLongPtrW(Box(n), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
    CHECK(SendMessageW(Box(n), EM_GETLIMITTEXT, 0, 0) >= 0x7FFFFFFE);
    CHECK_EQ(Get(n), std::string("(absent)"));
    // One line in the middle, the bands above and below it of about equal height.
    const RECT area = win32::EditBoxTextArea(Box(n));
    RECT whole;
    GetWindowRect(Box(n), &whole);
    const int above = area.top - GetSystemMetrics(SM_CYEDGE);
    const int below = (whole.bottom - whole.top) - GetSystemMetrics(SM_CYEDGE) - area.bottom;
    CHECK(above > 0);
    CHECK(below - above == 0 || below - above == 1);
  }
  // Read-only boxes paint black on white, exactly like the input boxes.
  HDC dc = GetDC(Box(4));
  const LRESULT brush = SendMessageW(Window()->handle(), WM_CTLCOLORSTATIC,
                                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Box(4)));
  CHECK_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH)));
  CHECK_EQ(GetTextColor(dc), RGB(0, 0, 0));
  CHECK_EQ(GetBkColor(dc), RGB(255, 255, 255));
  ReleaseDC(Box(4), dc);
}

// The sunken 3-D edge of every box, input and read-only alike, read back from the screen: the
// outer half of the edge in the shadow colour above and left and the highlight colour below and
// right, the inner half in the dark shadow and light colours; then the bands in the background
// colour up to the text line.
void TestSunkenEdge() {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF light = GetSysColor(COLOR_3DLIGHT);
  const COLORREF white = RGB(255, 255, 255);
  for (int n = 1; n <= 11; ++n) {
    HWND box = Box(n);
    RedrawWindow(box, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    RECT whole;
    GetWindowRect(box, &whole);
    const int w = whole.right - whole.left;
    const int h = whole.bottom - whole.top;
    const RECT area = win32::EditBoxTextArea(box);
    const int edge = area.left;  // the border Windows leaves beside the text line
    CHECK(edge >= 2);
    if (n == 1) std::printf("  edge %d pixels, box %d x %d\n", edge, w, h);
    CHECK_EQ(static_cast<int>(w - area.right), edge);
    const int outer = (edge + 1) / 2;
    HDC dc = GetWindowDC(box);
    int wrong = 0;
    const auto expect = [&](int x, int y, COLORREF colour) {
      const COLORREF got = GetPixel(dc, x, y);
      if (got == colour) return;
      if (++wrong <= 4) {
        std::printf("  box %d at (%d, %d): %06lX, expected %06lX\n", n, x, y,
                    static_cast<unsigned long>(got), static_cast<unsigned long>(colour));
      }
    };
    for (int i = 0; i < edge; ++i) {
      const COLORREF top_left = i < outer ? shadow : dark;
      const COLORREF bottom_right = i < outer ? highlight : light;
      for (const int x : {edge, w / 3, w / 2, w - edge - 1}) {
        expect(x, i, top_left);
        expect(x, h - 1 - i, bottom_right);
      }
      for (const int y : {edge, h / 2, h - edge - 1}) {
        expect(i, y, top_left);
        expect(w - 1 - i, y, bottom_right);
      }
    }
    for (const int x : {edge, w / 2, w - edge - 1}) {
      for (int y = edge; y < area.top; ++y) expect(x, y, white);
      for (int y = area.bottom; y < h - edge; ++y) expect(x, y, white);
    }
    ReleaseDC(box, dc);
    CHECK_EQ(wrong, 0);
  }
}

void TestTabOrder() {
  Focus(Box(1));
  CHECK(GetFocus() == Box(1));
  const std::array<HWND, 12> order = {Box(1), Box(2), Box(3), Box(4),  Box(5),  Box(6),
                                      Box(7), Box(8), Box(9), Box(10), Box(11), Button()};
  // 按钮1 comes fifth, after 编辑框4.
  const std::array<HWND, 12> expected = {Box(1), Box(2), Box(3), Box(4), Button(), Box(5),
                                         Box(6), Box(7), Box(8), Box(9), Box(10), Box(11)};
  (void)order;
  for (std::size_t i = 1; i <= 12; ++i) {
    PressKey(VK_TAB);
    CHECK(GetFocus() == expected[i % 12]);
  }
  for (std::size_t i = 1; i <= 12; ++i) {
    PressKey(VK_TAB, kShift);
    CHECK(GetFocus() == expected[(12 - i) % 12]);
  }
  // Shift+Tab from 编辑框1 wraps to 编辑框11; Ctrl+Tab and Logo+Tab are not keys of the table.
  Focus(Box(1));
  PressKey(VK_TAB, kShift);
  CHECK(GetFocus() == Box(11));
  PressKey(VK_TAB, kCtrl);
  CHECK(GetFocus() == Box(11));
  PressKey(VK_TAB, kLogo);
  CHECK(GetFocus() == Box(11));
  CHECK(Window()->tab_stops().size() == 12);
}

void TestEnterAndSpace() {
  g_clicks = 0;
  for (int n = 1; n <= 11; ++n) {
    Focus(Box(n));
    PressKey(VK_RETURN);
    CHECK(GetFocus() == Box(n));
  }
  Focus(Button());
  PressKey(VK_RETURN);
  CHECK(GetFocus() == Button());
  CHECK_EQ(g_clicks, 0);
  CHECK_EQ(Get(4), std::string("(absent)"));
  // Space on the focused button is one click.
  PressKey(VK_SPACE);
  CHECK_EQ(g_clicks, 1);
  CHECK_EQ(Get(4), std::string("0%"));
  CHECK_EQ(Get(9), std::string("1.#INF"));
  CHECK(GetFocus() == Button());
}

void TestReadOnlyBoxes() {
  for (int n : {4, 8, 9, 10, 11}) {
    Set(n, "93.1%");
    Focus(Box(n));
    CHECK(GetFocus() == Box(n));
    TypeText(L"x7");
    PressKey(VK_BACK);
    PressKey(VK_DELETE);
    SendMessageW(Box(n), EM_SETSEL, 0, -1);
    PressKey('X', kCtrl);
    SetClipboardText(L"12");
    PressKey('V', kCtrl);
    CHECK_EQ(Get(n), std::string("93.1%"));
    // Selectable and copyable.
    SetClipboardText(L"");
    SendMessageW(Box(n), EM_SETSEL, 0, -1);
    PressKey('C', kCtrl);
    CHECK(ClipboardText() == L"93.1%");
    Set(n, nullptr);
    CHECK_EQ(Get(n), std::string("(absent)"));
  }
}

void TestFocusMemory() {
  Focus(Box(7));
  HWND other = CreateWindowExW(0, L"EDIT", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                               100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(other);
  Pump(100);
  CHECK(GetForegroundWindow() == other);
  CHECK(GetFocus() != Box(7));
  SetForegroundWindow(Window()->handle());
  Pump(100);
  CHECK(GetFocus() == Box(7));
  DestroyWindow(other);
  Pump(50);
  ShowWindow(Window()->handle(), SW_MINIMIZE);
  Pump(100);
  ShowWindow(Window()->handle(), SW_RESTORE);
  SetForegroundWindow(Window()->handle());
  Pump(100);
  CHECK(GetFocus() == Box(7));
}

// The rows of ink (pixels not of the button-face colour) of a label drawn into a bitmap.
struct Ink {
  int top = -1, bottom = -1, left = -1, right = -1;
};
// The pixels of a label drawn into a bitmap, row by row.
std::vector<COLORREF> LabelPixels(HWND label) {
  RECT r;
  GetClientRect(label, &r);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < r.bottom; ++y) {
    for (int x = 0; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

Ink LabelInk(HWND label) {
  RECT r;
  GetClientRect(label, &r);
  const std::vector<COLORREF> pixels = LabelPixels(label);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  Ink ink;
  for (int y = 0; y < r.bottom; ++y) {
    for (int x = 0; x < r.right; ++x) {
      if (pixels[static_cast<std::size_t>(y * r.right + x)] == face) continue;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
      if (ink.left < 0 || x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
    }
  }
  return ink;
}

int FontLineHeight(HWND control) {
  HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return metrics.tmHeight;
}

void TestLabels() {
  // 标签15 holds three pieces joined by CR LF CR LF, yet draws one line from its left edge,
  // vertically centred, cut off at its right edge.
  const Ink note = LabelInk(Label(15));
  const int line = FontLineHeight(Label(15));
  RECT r;
  GetClientRect(Label(15), &r);
  CHECK(note.top >= 0);
  CHECK(note.bottom - note.top < line);
  const int middle2 = note.top + note.bottom;  // twice the middle of the ink
  CHECK(middle2 > r.bottom - line && middle2 < r.bottom + line);
  CHECK(note.left <= 2);
  CHECK_EQ(note.right, static_cast<int>(r.right - 1));  // the text runs on past the edge
  CHECK(win32::LabelDrawFlags(ui::TextAlignment::kLeft) ==
        static_cast<UINT>(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT));
  // The headings are centred.
  for (int n = 1; n <= 14; ++n) {
    const Ink ink = LabelInk(Label(n));
    GetClientRect(Label(n), &r);
    CHECK(ink.top >= 0);
    // Within 1.5 pixels at 96 DPI (a glyph's ink need not sit in the middle of its advance: "1"),
    // a margin that grows with the font.
    CHECK(std::abs((ink.left + ink.right) - (r.right - 1)) <= Scale(3));
    CHECK(std::abs((ink.top + ink.bottom) - (r.bottom - 1)) <= Scale(3));
    CHECK((GetWindowLongPtrW(Label(n), GWL_STYLE) & WS_TABSTOP) == 0);
  }
  // A click on a label changes nothing and moves no focus.
  Focus(Box(2));
  Set(2, "2.5");
  for (int n : {1, 9, 15}) {
    const RECT lr = ClientRect(Label(n));
    ClickAt(Window()->handle(), (lr.left + lr.right) / 2, (lr.top + lr.bottom) / 2);
    CHECK(GetFocus() == Box(2));
  }
  CHECK_EQ(Get(2), std::string("2.5"));
  Set(2, nullptr);
}

std::wstring Wide(std::u16string_view text);

int CALLBACK NoteFont(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// The title bar's minimize, maximize and close buttons are drawn with the Marlett symbol font;
// without it wine draws its letters ("0 1 r") in their place.
void TestTitleBarFont() {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpyW(wanted.lfFaceName, L"Marlett");
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, &NoteFont, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  CHECK(found);
}

// CR and LF in a label are drawn as the window layer's rule says (each one space), not as the
// font's glyph for a control character.
void TestLabelLines() {
  HWND note = Label(15);
  const std::wstring kept = WindowText(note);
  const auto drawn = [note](const std::wstring& text) {
    SetWindowTextW(note, text.c_str());
    return LabelPixels(note);
  };
  const auto line = [](const std::wstring& text) {
    return Wide(ui::LabelLine({reinterpret_cast<const char16_t*>(text.data()), text.size()}));
  };
  const std::vector<COLORREF> blank = drawn(L"");
  for (const wchar_t* text : {L"\r", L"\n", L"\r\n\r\n"}) CHECK(drawn(text) == blank);
  for (const std::wstring& text : {std::wstring(L"1\r\n\r\n2"), std::wstring(L"\r1\n"),
                                   std::wstring(L"\x3011\r\n\r\n\x8F6F"), kept}) {
    CHECK(drawn(text) != blank);
    CHECK(drawn(text) == drawn(line(text)));
  }
  SetWindowTextW(note, kept.c_str());
  CHECK(WindowText(note) == kept);
}

// What a screen reader asks for: the name of each box through Active Accessibility.
std::wstring AccessibleNameOf(HWND control) {
  HMODULE oleacc = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
  const auto from_window = reinterpret_cast<FromWindow>(
      reinterpret_cast<void*>(GetProcAddress(oleacc, "AccessibleObjectFromWindow")));
  std::wstring name;
  IAccessible* accessible = nullptr;
  if (from_window != nullptr &&
      SUCCEEDED(from_window(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                            reinterpret_cast<void**>(&accessible))) && accessible != nullptr) {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (SUCCEEDED(accessible->get_accName(self, &text)) && text != nullptr) {
      name = text;
      SysFreeString(text);
    }
    accessible->Release();
  }
  return name;
}

void TestAccessibleNames() {
  // The eleven boxes and the button are named by the window layer's names...
  const auto requests = win32::AccessibleNameRequests(ui::MainWindowDefinition());
  CHECK_EQ(requests.size(), static_cast<std::size_t>(12));
  if (requests.size() == 12) {
    CHECK(requests[0].control == 0 && requests[0].name == L"1\x7EC4 \x6982\x7387" L"1");  // 1组 概率1
    CHECK(requests[4].control == 4 && requests[4].name == L"\x7406\x8BBA\x5BF9\x51B2");  // 理论对冲
    CHECK(requests[8].control == 8 && requests[8].name == L"2\x7EC4 \x8FD4\x8FD8\x6982\x7387" L"2");
    CHECK(requests[11].control == 11 && requests[11].name == L"\x5BF9\x51B2 \x7ED3\x679C" L"3");
  }
  // ...given only once a client asks for an object, so a start without a screen reader loads
  // no COM...
  CHECK(!Window()->AccessibleNamesAsked());
  const std::wstring first = AccessibleNameOf(Box(1));
  CHECK(Window()->AccessibleNamesAsked());
  // ...and where the system has the annotation service, a screen reader reads them back.
  std::printf("  annotated %zu; Active Accessibility names 编辑框1 \"%ls\"\n",
              Window()->AccessibleNamesSet(), first.c_str());
  if (Window()->AccessibleNamesSet() > 0) {
    CHECK_EQ(Window()->AccessibleNamesSet(), static_cast<std::size_t>(12));
    for (const auto& request : requests) {
      CHECK(AccessibleNameOf(Window()->FindControl(ui::MainWindowDefinition().controls[request.control].name)) ==
            request.name);
    }
  }
}

void TestBands() {
  // A click in the band just below the top edge of 编辑框2 is the frame's: no focus, no caret.
  Focus(Box(1));
  const RECT box = ClientRect(Box(2));
  ClickAt(Window()->handle(), (box.left + box.right) / 2, box.top + Scale(4));
  CHECK(GetFocus() == Box(1));
  ClickAt(Window()->handle(), (box.left + box.right) / 2, box.bottom - Scale(4));
  CHECK(GetFocus() == Box(1));
  ClickAt(Window()->handle(), (box.left + box.right) / 2, (box.top + box.bottom) / 2);
  CHECK(GetFocus() == Box(2));
}

// The pointer and arrow cases every front-end runs (tests/ui/pointer_and_arrow_cases.h).
namespace cases = ui::testing;

HWND ControlNumber(int n) { return n == cases::kButton ? Button() : Box(n); }

// One press at height y of box n (box-window coordinates), near half way across; released at the
// box's left end when `drag`. The box holds "2.5" with the caret at its end, the focus before it
// on `focus_before`. Checks what the window layer's rule says the press must do.
void PressInBox(int n, int y, int focus_before, bool drag, const char* what) {
  HWND box = Box(n);
  SetWindowTextW(box, L"2.5");
  SendMessageW(box, EM_SETSEL, 3, 3);
  Focus(ControlNumber(focus_before));
  const RECT at = ClientRect(box);
  // Each press lies 24 pixels from the one before, beyond any double-click distance: a second
  // press at the same spot would select a word.
  static int side = 1;
  side = -side;
  const int x = (at.left + at.right) / 2 + side * Scale(12);
  if (drag) {
    DragAt(Window()->handle(), x, at.top + y, at.left + Scale(3));
  } else {
    ClickAt(Window()->handle(), x, at.top + y);
  }
  const RECT line = win32::EditBoxTextArea(box);
  const bool on_line = cases::ReachesTheLine(ui::TextArea{line.top, line.bottom}, y);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool ok = WindowText(box) == L"2.5" &&
                  (on_line ? GetFocus() == box && (start != end) == drag
                           : GetFocus() == ControlNumber(focus_before) && start == 3 && end == 3);
  if (!ok) std::printf("  %s, row %d (%s)\n", what, y, on_line ? "the line" : "a band");
  CHECK(ok);
}

void TestPointerAndArrows() {
  for (const cases::BoxClickCase& c : cases::kBoxClickCases) {
    const RECT box = ClientRect(Box(c.box));
    PressInBox(c.box, cases::RowIn(box.bottom - box.top, c.row), c.focus_before, c.drag, c.what);
  }
  const RECT every = ClientRect(Box(cases::kEveryRowBox));
  for (const int focus_before : {cases::kEveryRowBox, 1}) {
    for (int y = 0; y < every.bottom - every.top; ++y) {
      PressInBox(cases::kEveryRowBox, y, focus_before, false, "every row");
    }
  }
  const WORD keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
  const int clicks = g_clicks;
  for (const int n : cases::kArrowControls) {
    for (std::size_t k = 0; k < std::size(keys); ++k) {
      Focus(ControlNumber(n));
      PressKey(keys[k]);
      if (GetFocus() != ControlNumber(n)) std::printf("  %s on control %d\n", cases::kArrowNames[k], n);
      CHECK(GetFocus() == ControlNumber(n));
    }
  }
  CHECK_EQ(g_clicks, clicks);
  // The button, the four arrows, then a digit: it goes nowhere near 编辑框5.
  TypeInto(5, L"");
  Focus(Button());
  for (const WORD key : keys) PressKey(key);
  TypeText(L"8");
  CHECK(GetFocus() == Button());
  CHECK(WindowText(Box(5)).empty());
}

struct Row {
  std::array<const wchar_t*, 6> odds;  // 编辑框1, 2, 3, 5, 6, 7
  std::array<const char*, 5> results;  // 编辑框4, 8, 9, 10, 11
};

void TestExampleTable() {
  static const Row kRows[] = {
      {{L"", L"", L"", L"", L"", L""}, {"0%", "0%", "1.#INF", "1.#INF", "1.#INF"}},
      {{L"2.10", L"3.20", L"3.50", L"1.95", L"3.40", L"3.60"}, {"93.1%", "92.2%", "51.28", "31.25", "28.57"}},
      {{L"3", L"3", L"3", L"2", L"4", L"4"}, {"100%", "100%", "50", "33.33", "33.33"}},
      {{L"2.5", L"3.4", L"2.6276141592332265", L"800", L"32", L"64"}, {"93%", "2077.9%", "0.13", "29.41", "38.06"}},
      {{L"2", L"", L"2", L"abc", L"2", L"2"}, {"0%", "0%", "1.#INF", "1.#INF", "50"}},
      {{L"0", L"-0", L"2", L"1", L"-2", L"-2"}, {"-1.#IND%", "1.#INF%", "100", "-1.#INF", "50"}},
      {{L"-2", L"-2", L"-2", L"-2", L"-4", L"-4"}, {"-66.7%", "-100%", "-50", "-50", "-50"}},
      {{L"1e300", L"1e300", L"1e300", L"1e308", L"1e308", L"1e308"}, {"3.333333333333e+301%", "1.#INF%", "0", "0", "0"}},
      {{L"-1e400", L"-1e400", L"-1e400", L"1e-307", L"1e400", L"1e400"}, {"-1.#INF%", "0%", "1.#INF", "0", "0"}},
      {{L"\xFF12\xFF0E\xFF15", L" 3.2abc", L"2,5", L"1.5625", L"3.125", L"3.125"}, {"82.5%", "78.1%", "64", "31.25", "50"}},
  };
  constexpr std::array<int, 6> kInputs = {1, 2, 3, 5, 6, 7};
  constexpr std::array<int, 5> kOutputs = {4, 8, 9, 10, 11};
  int row_number = 0;
  for (const Row& row : kRows) {
    ++row_number;
    for (std::size_t i = 0; i < 6; ++i) TypeInto(kInputs[i], row.odds[i]);
    for (std::size_t i = 0; i < 6; ++i) CHECK(std::wstring(WindowText(Box(kInputs[i]))) == row.odds[i]);
    g_clicks = 0;
    ClickButton();
    CHECK_EQ(g_clicks, 1);
    for (std::size_t i = 0; i < 5; ++i) {
      const std::string got = Get(kOutputs[i]);
      if (got != row.results[i]) std::printf("  row %d, box %d\n", row_number, kOutputs[i]);
      CHECK_EQ(got, std::string(row.results[i]));
    }
  }
}

std::wstring Wide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

// The box's own pixels inside its edge, as the screen shows them.
std::vector<COLORREF> BoxPixels(HWND box) {
  RedrawWindow(box, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  RECT client;
  GetClientRect(box, &client);
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(box);
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  ReleaseDC(box, dc);
  return pixels;
}

// Where the caret stands and which character the view begins with.
void CheckShowsTheStart(HWND box) {
  DWORD start = 1;
  DWORD end = 1;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  CHECK_EQ(start, 0u);
  CHECK_EQ(end, 0u);
  // For a one-line box: the index of the first character in view.
  CHECK_EQ(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

// A written text wider than its box shows its start: the caret before the first character and
// the view at the start, whatever the box showed before. What the box shows then depends on the
// text's first characters and not on its end.
void TestWrittenTextShowsItsStart() {
  const std::string wide = "3.333333333333e+301%";
  const auto shown = [](int n, const std::string& text) {
    Set(n, text.c_str());
    return BoxPixels(Box(n));
  };
  for (const int n : {4, 1}) {  // an output box and an input box, neither focused
    TypeInto(1, L"12345678901234567890");  // the user's caret at the end
    Focus(Box(11));
    const std::vector<COLORREF> start = shown(n, wide);
    CheckShowsTheStart(Box(n));
    RECT client;
    GetClientRect(Box(n), &client);
    const LRESULT last = SendMessageW(Box(n), EM_POSFROMCHAR, wide.size() - 1, 0);
    CHECK(static_cast<short>(LOWORD(last)) >= client.right);  // wider than the box
    const bool same_start = shown(n, wide + "0000000000") == start;
    if (!same_start) std::printf("  box %d: the end of the text is in view\n", n);
    CHECK(same_start);
    std::string other = wide;
    other[0] = '4';
    const bool other_start = shown(n, other) != start;
    if (!other_start) std::printf("  box %d: the first character is out of view\n", n);
    CHECK(other_start);
  }
  // A box with the focus too, and a text written by a click.
  Focus(Box(4));
  Set(4, (wide + wide).c_str());
  CheckShowsTheStart(Box(4));
  for (const int n : {1, 2, 3}) TypeInto(n, L"1e300");
  ClickButton();
  CHECK_EQ(Get(4), wide);
  CheckShowsTheStart(Box(4));
  for (const int n : {1, 2, 3, 4}) Set(n, nullptr);
}

// The pasted texts every front-end pastes (tests/ui/paste_cases.h), each with Ctrl+V over the
// whole of 编辑框2, then the click; Shift+Insert takes the same rule, and a read-only box takes
// no paste.
void TestPasteCases() {
  namespace paste = ui::testing;
  constexpr std::array<int, 6> kInputs = {1, 2, 3, 5, 6, 7};
  constexpr std::array<int, 5> kOutputs = {4, 8, 9, 10, 11};
  for (const paste::PasteCase& c : paste::kPasteCases) {
    for (std::size_t i = 0; i < kInputs.size(); ++i) Set(kInputs[i], paste::kPasteRow[i]);
    CHECK(SetClipboardText(Wide(paste::LongText(c.pasted))));
    Focus(Box(paste::kPasteBox));
    SendMessageW(Box(paste::kPasteBox), EM_SETSEL, 0, -1);
    PressKey('V', kCtrl);
    const bool kept = WindowText(Box(paste::kPasteBox)) == Wide(paste::LongText(c.kept));
    if (!kept) std::printf("  %s: the box holds another text\n", c.what);
    CHECK(kept);
    ClickButton();
    for (std::size_t i = 0; i < kOutputs.size(); ++i) {
      const std::string got = Get(kOutputs[i]);
      if (got != c.shown[i]) std::printf("  %s: box %d\n", c.what, kOutputs[i]);
      CHECK_EQ(got, std::string(c.shown[i]));
    }
  }
  CHECK(SetClipboardText(L"2.5\r3"));
  Set(paste::kPasteBox, "3.20");
  Focus(Box(paste::kPasteBox));
  SendMessageW(Box(paste::kPasteBox), EM_SETSEL, 0, -1);
  PressKey(VK_INSERT, kShift);
  CHECK(WindowText(Box(paste::kPasteBox)) == L"2.5");
  Set(4, "93.1%");
  Focus(Box(4));
  SendMessageW(Box(4), EM_SETSEL, 0, -1);
  PressKey('V', kCtrl);
  PressKey(VK_INSERT, kShift);
  SendMessageW(Box(4), WM_PASTE, 0, 0);
  CHECK_EQ(Get(4), std::string("93.1%"));
  for (const int n : kInputs) Set(n, nullptr);
  Set(4, nullptr);
}

void TestLongPaste() {
  std::wstring text;
  for (int i = 0; i < 10000; ++i) text += L"1234567890";
  CHECK(SetClipboardText(text));
  Focus(Box(1));
  SendMessageW(Box(1), EM_SETSEL, 0, -1);
  PressKey('V', kCtrl);
  Pump(200);
  const std::string got = Get(1);
  CHECK_EQ(got.size(), static_cast<std::size_t>(100000));
  CHECK(got == std::string(text.begin(), text.end()));
  // Read back whole, and the box still holds it all.
  CHECK_EQ(GetWindowTextLengthW(Box(1)), 100000);
  Set(1, nullptr);
}


std::wstring WideCharacter(char32_t code) {
  if (code < 0x10000) return std::wstring(1, static_cast<wchar_t>(code));
  const char32_t v = code - 0x10000;
  return {static_cast<wchar_t>(0xD800 + (v >> 10)), static_cast<wchar_t>(0xDC00 + (v & 0x3FF))};
}

void TestCharactersOutsideCodePage936() {
  // The table every front-end's boundary meets, through the boundary alone...
  for (const ui::testing::TextCase& c : ui::testing::kTextCases) {
    CHECK_EQ(win32::ToCodePage936(Wide(c.text)), std::string(c.cp936));
  }
  for (const ui::testing::CharacterCase& c : ui::testing::kCharacterCases) {
    std::wstring text = L"1";
    text += WideCharacter(c.code);
    text += L"2";
    std::string expected = "1";
    expected += c.cp936;
    expected += "2";
    const std::string got = win32::ToCodePage936(text);
    if (got != expected) std::printf("  %s\n", c.what);
    CHECK_EQ(got, expected);
  }
  // ...and pasted into a box and read back by the program (a zero ends a clipboard text, so
  // those cases stay with the boundary alone).
  for (const ui::testing::TextCase& c : ui::testing::kTextCases) {
    if (c.text.empty() || c.text.find(u'\0') != std::u16string_view::npos) continue;
    if (c.text.find(u'\r') != std::u16string_view::npos) continue;  // one line per box
    CHECK(SetClipboardText(Wide(c.text)));
    Focus(Box(3));
    SendMessageW(Box(3), EM_SETSEL, 0, -1);
    PressKey('V', kCtrl);
    CHECK_EQ(Get(3), std::string(c.cp936));
  }
  CHECK_EQ(win32::ToCodePage936(L"\x00C0"), std::string("?"));  // no best-fit "A"
  // Bytes the program writes: bad bytes become U+FFFD, the rest kept.
  CHECK(win32::FromCodePage936("a\x81") == L"a\xFFFD");
  CHECK(win32::FromCodePage936("\x81" "1") == L"\xFFFD" L"1");
  CHECK(win32::FromCodePage936("\xB8\xC5\xC2\xCA" "1") == L"\x6982\x7387" L"1");
  Set(3, "\xB8\xC5\xC2\xCA" "1");
  CHECK(WindowText(Box(3)) == L"\x6982\x7387" L"1");
  Set(3, nullptr);
}

void TestEscape() {
  Focus(Box(5));
  PressKey(VK_ESCAPE, kShift);
  CHECK(Window() != nullptr);
  PressKey(VK_ESCAPE, kCtrl);
  Pump(50);
  CHECK(Window() != nullptr);
  ForgetQuit();
  PressKey(VK_ESCAPE);
  Pump(50);
  CHECK(Window() == nullptr);
  int code = -1;
  CHECK(QuitSeen(&code));
  CHECK_EQ(code, 0);
  // Again with the focus on the button.
  OpenWindow();
  ForgetQuit();
  Focus(Button());
  PressKey(VK_ESCAPE);
  Pump(50);
  CHECK(Window() == nullptr);
  CHECK(QuitSeen(&code));
  CHECK_EQ(code, 0);
}

// A window whose DPI is not the system's, as on a second monitor of another scale: its outer
// frame, controls, font and edges all follow the window's DPI. wine gives every monitor the
// system's DPI, so the test gives the window its DPI through MainWindow's DPI source.
UINT g_other_dpi = 0;
UINT OtherDpi(HWND) { return g_other_dpi; }

void TestWindowAtAnotherDpi() {
  const UINT system = GetDpiForSystem();
  g_other_dpi = system == 144 ? 120 : 144;
  if (Window() != nullptr) DestroyWindow(Window()->handle());
  Pump(50);
  ForgetQuit();
  win32::SetWindowDpiSource(&OtherDpi);
  OpenWindow();
  win32::SetWindowDpiSource(nullptr);
  CHECK(Window() != nullptr);
  if (Window() == nullptr) return;
  CHECK_EQ(Window()->dpi(), g_other_dpi);
  CHECK(Window()->dpi() != system);
  if (system == 96 && GetSystemMetrics(SM_CXSCREEN) == 1024 && GetSystemMetrics(SM_CYSCREEN) == 768) {
    RECT outer;
    GetWindowRect(Window()->handle(), &outer);
    CHECK_EQ(outer.left, 149);
    CHECK_EQ(outer.top, 109);
    CHECK_EQ(outer.right - outer.left, 725);
    CHECK_EQ(outer.bottom - outer.top, 549);
    const RECT box = ClientRect(Box(1));
    CHECK_EQ(box.left, 96);
    CHECK_EQ(box.top, 60);
    CHECK_EQ(box.right - box.left, 120);
    CHECK_EQ(box.bottom - box.top, 48);
  }
  const int before = g_failures;
  TestGeometry();
  TestSunkenEdge();
  TestLabels();
  std::printf("  window at %u DPI, system at %u DPI: %s\n", Window()->dpi(), system,
              g_failures == before ? "frame, controls, font and edges agree" : "they disagree");
}

}  // namespace
}  // namespace quillorn::win32_test

int main(int argc, char** argv) {
  using namespace quillorn::win32_test;
  const bool geometry_only = argc > 1 && std::strcmp(argv[1], "geometry") == 0;
  RunCase("current directory", TestCurrentDirectory);
  OpenWindow();
  CHECK(Window() != nullptr);
  if (Window() == nullptr) return 1;
  std::printf("dpi %u, screen %dx%d\n", Window()->dpi(), GetSystemMetrics(SM_CXSCREEN),
              GetSystemMetrics(SM_CYSCREEN));
  RunCase("caret starts in the first box", [] { CHECK(GetFocus() == Box(1)); });
  RunCase("geometry", TestGeometry);
  RunCase("edit box settings", TestEditBoxSettings);
  RunCase("sunken edge", TestSunkenEdge);
  RunCase("labels", TestLabels);
  RunCase("label lines", TestLabelLines);
  RunCase("title bar font", TestTitleBarFont);
  if (!geometry_only) {
    RunCase("tab order", TestTabOrder);
    RunCase("enter and space", TestEnterAndSpace);
    RunCase("read-only boxes", TestReadOnlyBoxes);
    RunCase("focus memory", TestFocusMemory);
    RunCase("bands", TestBands);
    RunCase("pointer and arrow cases", TestPointerAndArrows);
    RunCase("accessible names", TestAccessibleNames);
    RunCase("example table", TestExampleTable);
    RunCase("written text shows its start", TestWrittenTextShowsItsStart);
    RunCase("paste cases", TestPasteCases);
    RunCase("long paste", TestLongPaste);
    RunCase("characters outside code page 936", TestCharactersOutsideCodePage936);
    RunCase("escape", TestEscape);
  }
  RunCase("window at another DPI", TestWindowAtAnotherDpi);
  std::printf("%d failure(s)\n", g_failures);
  return g_failures == 0 ? 0 : 1;
}

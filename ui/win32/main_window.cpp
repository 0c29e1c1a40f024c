#include "ui/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ui/placement.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/edit_box.h"
#include "ui/win32/label.h"
#include "ui/win32/text_boundary.h"
#include "ui/win32/window_shell.h"

namespace quillorn::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"QuillornMainWindow";
constexpr int kProgramIcon = 1;  // the icon resource of the executable
constexpr int kFirstControlId = 100;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// Common controls 6 (named in the manifest) for the edit boxes and the button. comctl32 is
// loaded here, from the system folder, rather than imported: an import is resolved before the
// program runs, when the folder of the .exe (a downloads folder) is still searched for the DLLs
// it depends on.
void LoadCommonControls() {
  HMODULE comctl32 = LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (comctl32 == nullptr) return;  // the system's own edit boxes and buttons serve as well
  using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  const auto init = reinterpret_cast<Init>(
      reinterpret_cast<void*>(GetProcAddress(comctl32, "InitCommonControlsEx")));
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  if (init != nullptr) init(&controls);
}

int Scale(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), 96); }

WindowDpiSource g_window_dpi = nullptr;

UINT WindowDpi(HWND window) {
  return g_window_dpi != nullptr ? g_window_dpi(window) : GetDpiForWindow(window);
}

// The window's outer size at `dpi` and its place, centred on the primary screen.
struct OuterFrame {
  ui::ScreenPoint place;
  int width;
  int height;
};
OuterFrame OuterFrameAt(const ui::WindowDefinition& definition, UINT dpi) {
  const int width = Scale(definition.width, dpi);
  const int height = Scale(definition.height, dpi);
  int screen_width = 0;
  int screen_height = 0;
  PrimaryScreenSize(screen_width, screen_height);
  return {ui::CentreOnScreen(screen_width, screen_height, width, height), width, height};
}

// The control with its place and size for `dpi`.
ui::ControlDefinition Scaled(ui::ControlDefinition control, UINT dpi) {
  control.left = Scale(control.left, dpi);
  control.top = Scale(control.top, dpi);
  control.width = Scale(control.width, dpi);
  control.height = Scale(control.height, dpi);
  return control;
}

bool RegisterWindowClass(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXW wc{};
  if (GetClassInfoExW(instance, kWindowClass, &wc)) return true;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kWindowClass;
  wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXICON),
                                           GetSystemMetrics(SM_CYICON), 0));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), 0));
  return RegisterClassExW(&wc) != 0;
}

// The default user-interface font (the message font) at `dpi`.
HFONT CreateInterfaceFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

}  // namespace

void PrimaryScreenSize(int& width, int& height) {
  width = GetSystemMetrics(SM_CXSCREEN);
  height = GetSystemMetrics(SM_CYSCREEN);
}

void SetWindowDpiSource(WindowDpiSource source) noexcept { g_window_dpi = source; }

MainWindow::MainWindow(const ui::WindowDefinition& definition, ClickRoutine click)
    : definition_(definition),
      click_(click),
      tab_order_(ui::TabOrder(definition)),
      focus_memory_(tab_order_) {}

std::optional<std::size_t> MainWindow::IndexOf(HWND control) const noexcept {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i] == control) return i;
  }
  return std::nullopt;
}

MainWindow* MainWindow::Create(const ui::WindowDefinition& definition, ClickRoutine click) {
  std::unique_ptr<MainWindow> window(new MainWindow(definition, click));
  if (!window->Build()) {
    // Tears down the half-built window and the controls made so far; the object stays ours to
    // delete, since its handle never took it over.
    if (window->window_ != nullptr) DestroyWindow(window->window_);
    return nullptr;
  }
  // From here on the handle owns the object: WM_NCDESTROY deletes it.
  window->owned_by_handle_ = true;
  return window.release();
}

bool MainWindow::Build() {
  HINSTANCE instance = Instance();
  LoadCommonControls();
  if (!RegisterWindowClass(instance, &MainWindow::Proc) || !RegisterLabelClass(instance)) {
    return false;
  }
  // Until the window exists its DPI is not known: it is made at the system DPI's size and
  // place, then, still hidden, given those of its own DPI (its monitor's, under per-monitor
  // awareness), which its controls and font use too.
  const OuterFrame guess = OuterFrameAt(definition_, GetDpiForSystem());
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (definition_.sizable) style |= WS_THICKFRAME;
  if (definition_.minimize_button) style |= WS_MINIMIZEBOX;
  if (definition_.maximize_button) style |= WS_MAXIMIZEBOX;
  const std::wstring caption = FromCodePage936(definition_.caption);
  window_ = CreateWindowExW(WS_EX_APPWINDOW, kWindowClass, caption.c_str(), style,
                            guess.place.x, guess.place.y, guess.width, guess.height, nullptr,
                            nullptr, instance, this);
  if (window_ == nullptr) return false;
  dpi_ = WindowDpi(window_);
  // Windows may also have given another outer size; the definition's size wins.
  const OuterFrame frame = OuterFrameAt(definition_, dpi_);
  SetWindowPos(window_, nullptr, frame.place.x, frame.place.y, frame.width, frame.height,
               SWP_NOZORDER | SWP_NOACTIVATE);

  int id = kFirstControlId;
  for (const ui::ControlDefinition& unscaled : definition_.controls) {
    // Each control is made at its place for the window's DPI: under wine every later move is
    // a round trip to the server.
    const ui::ControlDefinition control = Scaled(unscaled, dpi_);
    HWND child = nullptr;
    const std::wstring text = control.text ? FromCodePage936(control.text) : std::wstring();
    switch (control.kind) {
      case ui::ControlKind::kEditBox:
        child = CreateEditBox(window_, control, id, instance);
        break;
      case ui::ControlKind::kLabel:
        child = CreateLabel(window_, control, text.c_str(), instance);
        break;
      case ui::ControlKind::kButton:
        // A plain push button, not the default button: Enter never presses it.
        child = CreateWindowExW(0, L"BUTTON", text.c_str(),
                                WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_PUSHBUTTON |
                                    BS_CENTER | BS_VCENTER | BS_MULTILINE,
                                control.left, control.top, control.width, control.height,
                                window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                instance, nullptr);
        if (control.click != ui::Handler::kNone) button_id_ = id;
        break;
    }
    if (child == nullptr) return false;
    if (!control.enabled) EnableWindow(child, FALSE);
    // Each new control goes on top of the earlier ones: the last created lies on top.
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    controls_.push_back(child);
    ++id;
  }
  for (const std::size_t i : tab_order_) tab_stops_.push_back(controls_[i]);

  Layout(dpi_, false);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (definition_.controls[i].visible) ShowWindow(controls_[i], SW_SHOWNA);
  }
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
  if (const auto first = focus_memory_.FocusOnActivation(); first && GetFocus() != controls_[*first]) {
    SetFocus(controls_[*first]);
  }
  UpdateWindow(window_);
  return true;
}

void MainWindow::Layout(UINT dpi, bool move) {
  HFONT font = CreateInterfaceFont(dpi);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ui::ControlDefinition& c = definition_.controls[i];
    if (move) {
      const ui::ControlDefinition at = Scaled(c, dpi);
      SetWindowPos(controls_[i], nullptr, at.left, at.top, at.width, at.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (c.kind == ui::ControlKind::kEditBox) {
      SetEditBoxFont(controls_[i], font);
    } else {
      // Redrawn when shown (or, after a DPI change, now).
      SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), move);
    }
  }
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (font_ != nullptr && font_ != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(font_);
  font_ = font;
  dpi_ = dpi;
}

HWND MainWindow::FindEditBox(std::string_view name) const noexcept {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ui::ControlDefinition& c = definition_.controls[i];
    if (c.kind == ui::ControlKind::kEditBox && name == c.name) return controls_[i];
  }
  return nullptr;
}

HWND MainWindow::FindControl(std::string_view name) const noexcept {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (name == definition_.controls[i].name) return controls_[i];
  }
  return nullptr;
}

void MainWindow::GiveAccessibleNames() {
  if (names_asked_) return;
  names_asked_ = true;
  named_ = AnnotateAccessibleNames(definition_, controls_);
}

void MainWindow::MoveFocus(ui::TabDirection direction) {
  const std::optional<HWND> next = ui::NextTabStop(tab_stops_, GetFocus(), direction);
  if (!next) return;
  SetFocus(*next);
  // As a dialog does on Tab: an edit box reached by the keyboard shows its whole text selected.
  wchar_t class_name[8] = {};
  GetClassNameW(*next, class_name, 8);
  if (lstrcmpiW(class_name, L"Edit") == 0) SendMessageW(*next, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK MainWindow::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return self->Handle(message, wparam, lparam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED && static_cast<int>(LOWORD(wparam)) == button_id_ &&
          button_id_ != 0 && click_ != nullptr) {
        click_();
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      // Read-only boxes (which ask with WM_CTLCOLORSTATIC) look exactly like input boxes.
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkColor(dc, RGB(255, 255, 255));
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) focus_memory_.Deactivated(IndexOf(GetFocus()));
      break;  // DefWindowProc gives the window the focus on activation (WM_SETFOCUS below)
    case WM_SETFOCUS: {
      const std::optional<std::size_t> target = focus_memory_.FocusOnActivation();
      if (target && IsWindow(controls_[*target])) SetFocus(controls_[*target]);
      return 0;
    }
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      Layout(HIWORD(wparam), true);
      return 0;
    }
    case WM_GETOBJECT:
      GiveAccessibleNames();
      break;  // DefWindowProc: the system's object, which reads the names given
    case kAccessibleObjectAsked:
      GiveAccessibleNames();
      return 0;
    case WM_DESTROY: {
      if (font_ != nullptr && font_ != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(font_);
      font_ = nullptr;
      break;
    }
    case WM_NCDESTROY: {
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      const LRESULT result = DefWindowProcW(window_, message, wparam, lparam);
      window_ = nullptr;
      if (owned_by_handle_) {
        NoteWindowDestroyed(this);
        delete this;
      }
      return result;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace quillorn::win32

#pragma once
// The main window on Windows, built from its WindowDefinition: caption, sizable frame, system
// menu, close and minimize buttons, no maximize button, its own taskbar button, button-face
// background, the program's icon and the default user-interface font; the 27 controls in
// creation order (the last on top). The outer size, the positions, the sizes and the font all
// scale by the window's own DPI / 96 (its monitor's, which may differ from the system's).
//
//   on a 1024 x 768 screen at 96 DPI: outer frame at (270, 201), 483 x 366
//   at 192 DPI: outer frame 966 x 732, 编辑框1 at (128, 80) 160 x 64 in the client area
//   a window at 144 DPI, the system at 96: outer frame 725 x 549 at (149, 109), 编辑框1 at
//   (96, 60) 120 x 48
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/focus_memory.h"
#include "ui/tab_order.h"
#include "ui/window_definition.h"

namespace quillorn::win32 {

using ClickRoutine = void (*)();

class MainWindow {
 public:
  // Builds the window hidden, then shows it centred and active with the focus in the first
  // control of the Tab order. Null when Windows cannot create the window or a control: what was
  // made is destroyed and the object deleted once. A window returned is owned by its handle and
  // deletes itself when Windows destroys it (WM_NCDESTROY).
  static MainWindow* Create(const ui::WindowDefinition& definition, ClickRoutine click);

  HWND handle() const noexcept { return window_; }
  const ui::WindowDefinition& definition() const noexcept { return definition_; }
  // The edit box with this code page 936 name, or null.
  HWND FindEditBox(std::string_view name) const noexcept;
  // The control with this name, or null.
  HWND FindControl(std::string_view name) const noexcept;
  // The controls the keyboard visits, in Tab order.
  const std::vector<HWND>& tab_stops() const noexcept { return tab_stops_; }
  UINT dpi() const noexcept { return dpi_; }
  // How many controls carry an accessible name of their own (the edit boxes and the button).
  // The names are given the first time an accessibility client asks the window or a box for
  // its object (WM_GETOBJECT), so that a start without a screen reader loads no COM.
  std::size_t AccessibleNamesSet() const noexcept { return named_; }
  bool AccessibleNamesAsked() const noexcept { return names_asked_; }
  void GiveAccessibleNames();

  // Tab and Shift+Tab: the next or previous control of the Tab order, wrapping.
  void MoveFocus(ui::TabDirection direction);

 private:
  MainWindow(const ui::WindowDefinition& definition, ClickRoutine click);
  // The index in creation order of a control, or none.
  std::optional<std::size_t> IndexOf(HWND control) const noexcept;
  bool Build();
  // The font of `dpi` to every control; with `move`, their positions and sizes too.
  void Layout(UINT dpi, bool move);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  const ui::WindowDefinition& definition_;
  ClickRoutine click_;
  HWND window_ = nullptr;
  std::vector<HWND> controls_;          // creation order, one per control of the definition
  std::vector<std::size_t> tab_order_;  // creation-order indices in Tab order
  std::vector<HWND> tab_stops_;         // the same controls
  ui::FocusMemory focus_memory_;
  HFONT font_ = nullptr;
  UINT dpi_ = 96;
  int button_id_ = 0;
  std::size_t named_ = 0;
  bool names_asked_ = false;
  bool owned_by_handle_ = false;  // set once Create hands the window out
};

// The primary screen's size in pixels, taskbar included.
void PrimaryScreenSize(int& width, int& height);

// Where a new window's DPI is read from: GetDpiForWindow unless a source is given (null gives
// GetDpiForWindow back). A test builds a window at a DPI other than the system's with it, which
// wine cannot show otherwise: it gives every monitor the system's DPI.
using WindowDpiSource = UINT (*)(HWND window);
void SetWindowDpiSource(WindowDpiSource source) noexcept;

}  // namespace quillorn::win32

#pragma once
// The shell's side of the windows on Windows: the stored definitions as read at start-up with
// their event bindings, loading a window by identifier, the open windows, and the quit request
// (PostQuitMessage with code 0) once the last one is destroyed inside the loop.
//
//   ReadWindowDefinitions(StoredWindowDefinitions(), {{Handler::kCalculateHedge, &f}}) -> true
//   ReadWindowDefinitions({}, ...)                                                     -> false
//   LoadWindow(kMainWindowId)  -> the main window is open, shown and active
//   LoadWindow(0x1234)         -> ReportFatalError("载入启动窗口失败", 0)
#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/window_definition.h"

namespace quillorn::win32 {

class MainWindow;
using HandlerRoutine = void (*)();

struct HandlerBinding {
  ui::Handler handler;
  HandlerRoutine routine;
};

// Keeps the definitions and binds every handler they name. False, keeping nothing, when a
// definition is malformed or names a handler without a binding.
bool ReadWindowDefinitions(std::span<const ui::WindowDefinition> definitions,
                           std::span<const HandlerBinding> bindings);
void ForgetWindowDefinitions() noexcept;

// Builds and shows the window with this identifier. Reports "载入启动窗口失败" when no
// definition has the identifier or Windows cannot create the window or a control.
void LoadWindow(std::uint32_t identifier);

MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept;
// The open main window that `handle` (a window or one of its controls) belongs to, or null.
MainWindow* FindOpenWindowOf(void* handle) noexcept;
std::size_t OpenWindowCount() noexcept;

void SetLoopEntered(bool entered) noexcept;
bool LoopEntered() noexcept;

// Called by a window as it is destroyed.
void NoteWindowDestroyed(const MainWindow* window) noexcept;

}  // namespace quillorn::win32

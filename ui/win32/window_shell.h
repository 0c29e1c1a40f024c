#pragma once
// The Win32 window's side of the shell: loading a window by identifier from the definitions read
// (ui/window_shell_record.h), the open windows, and the quit request (PostQuitMessage with code
// 0) once the last one is destroyed inside the loop.
//
//   LoadWindow(kMainWindowId)  -> the main window is open, shown and active
//   LoadWindow(0x1234)         -> ReportFatalError("载入启动窗口失败", 0)
#include <cstddef>
#include <cstdint>

#include "ui/window_shell_record.h"

namespace quillorn::win32 {

class MainWindow;

// Builds and shows the window with this identifier. Reports "载入启动窗口失败" when no
// definition has the identifier or Windows cannot create the window or a control.
void LoadWindow(std::uint32_t identifier);

MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept;
// The open main window that `handle` (a window or one of its controls) belongs to, or null.
MainWindow* FindOpenWindowOf(void* handle) noexcept;
std::size_t OpenWindowCount() noexcept;

// Called by a window as it is destroyed.
void NoteWindowDestroyed(const MainWindow* window) noexcept;

}  // namespace quillorn::win32

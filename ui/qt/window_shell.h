#pragma once
// The Qt window's side of the shell: loading a window by identifier from the definitions read
// (ui/window_shell_record.h), the open windows, and the quit request once the last one is gone.
//
//   LoadWindow(kMainWindowId)  -> the main window is open and shown
//   LoadWindow(0x1234)         -> ReportFatalError("载入启动窗口失败", 0)
#include <cstddef>
#include <cstdint>

#include "ui/window_shell_record.h"

namespace quillorn::ui {

class MainWindow;

// Builds the window with this identifier from the definitions read, shows it centred and
// activates it. Reports "载入启动窗口失败" when no definition has the identifier.
void LoadWindow(std::uint32_t identifier);

// The open window with this identifier, or nullptr.
MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept;
std::size_t OpenWindowCount() noexcept;

// Called by a window as it is destroyed.
void NoteWindowDestroyed(const MainWindow* window) noexcept;

}  // namespace quillorn::ui

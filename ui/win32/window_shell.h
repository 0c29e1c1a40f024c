#pragma once
// The Win32 window's side of the shell: LoadWindow and OpenWindowCount (app/platform.h) on the
// open windows, and the quit request once the last one is destroyed inside the loop.
#include <cstdint>

namespace quillorn::win32 {

class MainWindow;

MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept;
// The open main window that `handle` (a window or one of its controls) belongs to, or null.
MainWindow* FindOpenWindowOf(void* handle) noexcept;

// Called by a window as it is destroyed.
void NoteWindowDestroyed(const MainWindow* window) noexcept;

}  // namespace quillorn::win32

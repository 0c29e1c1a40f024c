#pragma once
// The Qt window's side of the shell: LoadWindow and OpenWindowCount (app/platform.h) on the
// open windows, and the quit request once the last one is gone inside the loop.
#include <cstdint>

namespace quillorn::qt {

class MainWindow;

// The open window with this identifier, or nullptr.
MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept;

// Called by a window as it is destroyed.
void NoteWindowDestroyed(const MainWindow* window) noexcept;

}  // namespace quillorn::qt

#pragma once
// The page's side of the shell: LoadWindow and OpenWindowCount (app/platform.h) on the open
// windows, and the quit request once the last one is gone inside the loop.
#include <cstdint>

namespace quillorn::web {

class MainWindow;

// The open window with this identifier, or nullptr.
MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept;
// The window the page shows (the first open one), or nullptr.
MainWindow* PageWindow() noexcept;
// Called by a window as it closes; the window is gone after it.
void NoteWindowClosed(MainWindow* window) noexcept;

// Tests: the element of creation number `count` (0: the window itself, then each control in
// creation order) counts as not the definition's; -1 refuses none.
void RefuseCreationForTesting(int count) noexcept;
// Whether the creation with this number is refused (tests only).
bool CreationRefused(int count) noexcept;

}  // namespace quillorn::web

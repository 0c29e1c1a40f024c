#include "ui/win32/window_shell.h"

#include <windows.h>

#include "app/fatal_report.h"
#include "ui/win32/main_window.h"

namespace quillorn::win32 {
namespace {

ui::OpenWindows<MainWindow>& Open() {
  static ui::OpenWindows<MainWindow> open;
  return open;
}

}  // namespace

void LoadWindow(std::uint32_t identifier) {
  const ui::WindowDefinition* definition = ui::ReadDefinition(identifier);
  if (definition == nullptr) ReportFatalError(kMessageWindowLoadFailed, 0);
  MainWindow* window = MainWindow::Create(*definition, ui::ClickRoutineOf(*definition));
  if (window == nullptr) ReportFatalError(kMessageWindowLoadFailed, 0);
  Open().Add(window);
}

MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept {
  return Open().FindByIdentifier(identifier);
}

MainWindow* FindOpenWindowOf(void* handle) noexcept {
  if (handle == nullptr) return nullptr;
  const HWND root = GetAncestor(static_cast<HWND>(handle), GA_ROOT);
  return Open().Find([root](const MainWindow& window) { return window.handle() == root; });
}

std::size_t OpenWindowCount() noexcept { return Open().size(); }

void NoteWindowDestroyed(const MainWindow* window) noexcept {
  if (Open().Remove(window)) PostQuitMessage(0);
}

}  // namespace quillorn::win32

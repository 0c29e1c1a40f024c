/*
 * Win32 shell: LoadWindow builds a MainWindow from the definition read for an identifier and adds
 * it to the process-wide open list; the lookups search that list, and a destroyed window leaves
 * it.
 */
#include "ui/win32/window_shell.h"

#include <windows.h>

#include "app/fatal_report.h"
#include "app/platform.h"
#include "ui/win32/main_window.h"
#include "ui/window_shell_record.h"

namespace quillorn {

void LoadWindow(std::uint32_t identifier) {
  const ui::WindowDefinition& definition = ui::DefinitionToLoad(identifier);
  win32::MainWindow* window = win32::MainWindow::Create(definition, ui::ClickRoutineOf(definition));
  if (window == nullptr) ReportFatalError(kMessageWindowLoadFailed, 0);
  ui::TheOpenWindows<win32::MainWindow>().Add(window);
}

std::size_t OpenWindowCount() noexcept { return ui::TheOpenWindows<win32::MainWindow>().size(); }

namespace win32 {

MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept {
  return ui::TheOpenWindows<MainWindow>().FindByIdentifier(identifier);
}

MainWindow* FindOpenWindowOf(void* handle) noexcept {
  if (handle == nullptr) return nullptr;
  // GA_ROOT climbs from a control to its top-level window, so a control's handle finds the window
  // that holds it.
  const HWND root = GetAncestor(static_cast<HWND>(handle), GA_ROOT);
  return ui::TheOpenWindows<MainWindow>().Find(
      [root](const MainWindow& window) { return window.handle() == root; });
}

void NoteWindowDestroyed(const MainWindow* window) noexcept {
  // The quit request is posted only when this window was listed, none remain and the loop was
  // entered.
  if (ui::TheOpenWindows<MainWindow>().Remove(window)) PostQuitRequest(0);
}

}  // namespace win32
}  // namespace quillorn

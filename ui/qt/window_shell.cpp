/*
 * Ties the Qt main windows to the shared open-window record. LoadWindow builds a window from the
 * definition for an identifier, records it, then shows it centred; each window's destructor
 * removes itself, and a true answer from Remove posts a quit request with code 0.
 */
#include "ui/qt/window_shell.h"

#include "app/platform.h"
#include "ui/qt/main_window.h"
#include "ui/window_shell_record.h"

namespace quillorn {

void LoadWindow(std::uint32_t identifier) {
  const ui::WindowDefinition& definition = ui::DefinitionToLoad(identifier);
  auto* window = new qt::MainWindow(definition, ui::ClickRoutineOf(definition));
  ui::TheOpenWindows<qt::MainWindow>().Add(window);
  window->ShowCentred();
}

std::size_t OpenWindowCount() noexcept { return ui::TheOpenWindows<qt::MainWindow>().size(); }

namespace qt {

MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept {
  return ui::TheOpenWindows<MainWindow>().FindByIdentifier(identifier);
}

void NoteWindowDestroyed(const MainWindow* window) noexcept {
  if (ui::TheOpenWindows<MainWindow>().Remove(window)) PostQuitRequest(0);
}

}  // namespace qt
}  // namespace quillorn

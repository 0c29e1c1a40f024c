/*
 * Keeps the page's main windows in the shared open-window record: LoadWindow builds one from its
 * definition, records it and has it adopt the page's markup, and a failed adoption ends in a fatal
 * report. A closing window is removed from the record and deleted, and a quit request follows when
 * the removal says so.
 */
#include "ui/web/window_shell.h"

#include "app/fatal_report.h"
#include "app/platform.h"
#include "ui/web/main_window.h"
#include "ui/window_shell_record.h"

namespace quillorn {

void LoadWindow(std::uint32_t identifier) {
  const ui::WindowDefinition& definition = ui::DefinitionToLoad(identifier);
  auto* window = new web::MainWindow(definition, ui::ClickRoutineOf(definition));
  ui::TheOpenWindows<web::MainWindow>().Add(window);
  if (!window->Adopt()) ReportFatalError(kMessageWindowLoadFailed, 0);
}

std::size_t OpenWindowCount() noexcept { return ui::TheOpenWindows<web::MainWindow>().size(); }

namespace web {
namespace {
int g_refused_creation = -1;
}  // namespace

MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept {
  return ui::TheOpenWindows<MainWindow>().FindByIdentifier(identifier);
}

MainWindow* PageWindow() noexcept {
  // Matches every window, so the first recorded one is returned.
  return ui::TheOpenWindows<MainWindow>().Find([](const MainWindow&) { return true; });
}

void NoteWindowClosed(MainWindow* window) noexcept {
  const bool quit = ui::TheOpenWindows<MainWindow>().Remove(window);
  delete window;
  if (quit) PostQuitRequest(0);
}

void RefuseCreationForTesting(int count) noexcept { g_refused_creation = count; }
bool CreationRefused(int count) noexcept { return count == g_refused_creation; }

}  // namespace web
}  // namespace quillorn

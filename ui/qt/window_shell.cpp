#include "ui/qt/window_shell.h"

#include <QCoreApplication>

#include "app/fatal_report.h"
#include "ui/qt/main_window.h"

namespace quillorn::ui {
namespace {

OpenWindows<MainWindow>& Open() {
  static OpenWindows<MainWindow> open;
  return open;
}

}  // namespace

void LoadWindow(std::uint32_t identifier) {
  const WindowDefinition* definition = ReadDefinition(identifier);
  if (definition == nullptr) ReportFatalError(kMessageWindowLoadFailed, 0);
  auto* window = new MainWindow(*definition, ClickRoutineOf(*definition));
  Open().Add(window);
  window->ShowCentred();
}

MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept {
  return Open().FindByIdentifier(identifier);
}

std::size_t OpenWindowCount() noexcept { return Open().size(); }

void NoteWindowDestroyed(const MainWindow* window) noexcept {
  if (Open().Remove(window)) QCoreApplication::exit(0);
}

}  // namespace quillorn::ui

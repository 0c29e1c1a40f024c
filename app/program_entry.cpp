#include "app/program_entry.h"

#include <cfenv>

#include "app/fatal_report.h"
#include "app/platform.h"
#include "app/shell_state.h"
#include "hedge/hedge.h"
#include "ui/main_window_boxes.h"
#include "ui/window_shell_record.h"

namespace quillorn {
namespace {

int g_quit_code = 0;

// The shell's own resources, released by CleanUp after the exit routine.
void ReleaseShellResources(std::int32_t) noexcept { ui::ForgetWindowDefinitions(); }

}  // namespace

void CalculateHedge() {
  ui::MainWindowBoxes<&GetControlText, &SetControlText> boxes;
  CalculateHedge(boxes);
}

void InitShellFrom(std::span<const ui::WindowDefinition> definitions) {
  // The text heap is the process heap (app/text_memory): nothing to take here.
  EnterExecutableFolder();
  static constexpr ui::HandlerBinding kBindings[] = {
      {ui::Handler::kCalculateHedge, static_cast<void (*)()>(&CalculateHedge)}};
  if (!ui::ReadWindowDefinitions(definitions, kBindings)) {
    ReportFatalError(kMessageDefinitionsUnreadable, 0);
  }
}

void InitShell() { InitShellFrom(ui::StoredWindowDefinitions()); }

std::int32_t ProgramEntry() {
  InitShell();
  // Round to nearest with ties to even, every exception masked: a division by zero gives an
  // infinity and never traps.
  std::fesetenv(FE_DFL_ENV);
  OnStart();
  SetExitRoutine(&OnExit);
  LoadWindow(ui::kMainWindowId);
  RunEventLoop();
  return 0;
}

void RunEventLoop() {
  ui::SetLoopEntered(true);
  if (OpenWindowCount() == 0) return;
  g_quit_code = RunPlatformEventLoop();
}

int QuitCode() noexcept { return g_quit_code; }

int RunShell() {
  SetFatalPresenter(&PresentFatalReport);
  SetResourceRelease(&ReleaseShellResources);
  ProgramEntry();
  return FinishShell(QuitCode());
}

int FinishShell(int quit_code) {
  g_quit_code = quit_code;
  CleanUp(0);
  return QuitCode();
}

}  // namespace quillorn

#include "app/win32/program_entry.h"

#include <cfenv>
#include <string>

#include "app/fatal_report.h"
#include "app/shell_state.h"
#include "ui/win32/control_text.h"
#include "ui/win32/fatal_box.h"
#include "ui/win32/window_shell.h"

namespace quillorn::win32 {
namespace {

void ReleaseShellResources(std::int32_t) noexcept { ui::ForgetWindowDefinitions(); }

// The folder of the program's own .exe, from GetModuleFileNameW (no length limit of MAX_PATH).
void EnterExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got == 0) return;  // the directory stays as it was
    if (got < path.size()) {
      path.resize(got);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return;
  path.resize(slash == 2 && path[1] == L':' ? slash + 1 : slash);  // "C:\" keeps its backslash
  SetCurrentDirectoryW(path.c_str());
}

}  // namespace

void LoadDllsFromSystemFolderOnly() noexcept {
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  SetDllDirectoryW(L"");  // and never the current directory
}

void InitShellFrom(std::span<const ui::WindowDefinition> definitions) {
  // The text heap is the process heap (app/text_memory): nothing to take here.
  EnterExecutableFolder();
  static constexpr ui::HandlerBinding kBindings[] = {{ui::Handler::kCalculateHedge, &CalculateHedge}};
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

int RunProgram() {
  LoadDllsFromSystemFolderOnly();
  SetFatalPresenter(&PresentInMessageBox);
  SetResourceRelease(&ReleaseShellResources);
  ProgramEntry();
  CleanUp(0);
  SetFatalPresenter(nullptr);
  return QuitCode();
}

}  // namespace quillorn::win32

#include "ui/win32/window_shell.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "app/fatal_report.h"
#include "ui/win32/main_window.h"

namespace quillorn::win32 {
namespace {

struct ShellWindows {
  std::span<const ui::WindowDefinition> definitions;
  std::vector<HandlerBinding> bindings;
  std::vector<MainWindow*> open;
  bool loop_entered = false;
};

ShellWindows& Shell() {
  static ShellWindows shell;
  return shell;
}

HandlerRoutine RoutineFor(std::span<const HandlerBinding> bindings, ui::Handler handler) {
  for (const HandlerBinding& binding : bindings) {
    if (binding.handler == handler) return binding.routine;
  }
  return nullptr;
}

HandlerRoutine BoundClick(const ui::WindowDefinition& definition,
                            std::span<const HandlerBinding> bindings) {
  for (const ui::ControlDefinition& control : definition.controls) {
    if (control.click != ui::Handler::kNone) return RoutineFor(bindings, control.click);
  }
  return nullptr;
}

}  // namespace

bool ReadWindowDefinitions(std::span<const ui::WindowDefinition> definitions,
                           std::span<const HandlerBinding> bindings) {
  if (definitions.empty()) return false;
  for (const ui::WindowDefinition& definition : definitions) {
    if (!ui::IsWellFormed(definition)) return false;
    for (const ui::ControlDefinition& control : definition.controls) {
      if (control.click != ui::Handler::kNone && RoutineFor(bindings, control.click) == nullptr) {
        return false;
      }
    }
  }
  ShellWindows& shell = Shell();
  shell.definitions = definitions;
  shell.bindings.assign(bindings.begin(), bindings.end());
  return true;
}

void ForgetWindowDefinitions() noexcept {
  ShellWindows& shell = Shell();
  shell.definitions = {};
  shell.bindings.clear();
}

void LoadWindow(std::uint32_t identifier) {
  ShellWindows& shell = Shell();
  const ui::WindowDefinition* definition = ui::FindWindowDefinition(shell.definitions, identifier);
  if (definition == nullptr) ReportFatalError(kMessageWindowLoadFailed, 0);
  MainWindow* window = MainWindow::Create(*definition, BoundClick(*definition, shell.bindings));
  if (window == nullptr) ReportFatalError(kMessageWindowLoadFailed, 0);
  if (std::find(shell.open.begin(), shell.open.end(), window) == shell.open.end()) {
    shell.open.push_back(window);
  }
}

MainWindow* FindOpenWindow(std::uint32_t identifier) noexcept {
  for (MainWindow* window : Shell().open) {
    if (window->definition().identifier == identifier) return window;
  }
  return nullptr;
}

MainWindow* FindOpenWindowOf(void* handle) noexcept {
  if (handle == nullptr) return nullptr;
  const HWND root = GetAncestor(static_cast<HWND>(handle), GA_ROOT);
  for (MainWindow* window : Shell().open) {
    if (window->handle() == root) return window;
  }
  return nullptr;
}

std::size_t OpenWindowCount() noexcept { return Shell().open.size(); }

void SetLoopEntered(bool entered) noexcept { Shell().loop_entered = entered; }
bool LoopEntered() noexcept { return Shell().loop_entered; }

void NoteWindowDestroyed(const MainWindow* window) noexcept {
  ShellWindows& shell = Shell();
  const auto it = std::find(shell.open.begin(), shell.open.end(), window);
  if (it == shell.open.end()) return;
  shell.open.erase(it);
  if (shell.open.empty() && shell.loop_entered) PostQuitMessage(0);
}

}  // namespace quillorn::win32

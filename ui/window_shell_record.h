#pragma once
// The shell's record of its windows, the same for every front-end: the definitions read at
// start-up with the routines bound to the handlers they name, the windows open now, and whether
// the event loop runs. Each front-end builds, shows and ends its windows on this record
// (ui/qt/window_shell, ui/win32/window_shell).
//
//   ReadWindowDefinitions(StoredWindowDefinitions(), {{Handler::kCalculateHedge, &f}}) -> true
//   ReadWindowDefinitions({}, ...)                                                     -> false
//   ReadWindowDefinitions(defs with a click bound to nothing, {})                      -> false
//   ReadDefinition(kMainWindowId)  -> the main window's definition, once read
//   ReadDefinition(0x1234)         -> nullptr
//   ClickRoutineOf(main window)    -> &f
//   FindBox(open main window, "编辑框1")  -> its edit box
//   FindBox(nullptr, ...)              -> ReportFatalError("未载入欲访问窗口组件所在的窗口", 0)
//   FindBox(open main window, "标签1")    -> ReportFatalError("指定窗口尚未载入", 0)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "app/fatal_report.h"
#include "ui/window_definition.h"

namespace quillorn::ui {

using HandlerRoutine = void (*)();

struct HandlerBinding {
  Handler handler;
  HandlerRoutine routine;
};

// Keeps the definitions and binds every handler they name. False, keeping nothing, when there
// is none, or a definition is malformed or names a handler without a binding.
bool ReadWindowDefinitions(std::span<const WindowDefinition> definitions,
                           std::span<const HandlerBinding> bindings);
// Drops what ReadWindowDefinitions kept (clean-up, tests).
void ForgetWindowDefinitions() noexcept;

// The definition read with this identifier, or nullptr.
const WindowDefinition* ReadDefinition(std::uint32_t identifier) noexcept;
// The definition LoadWindow builds for this identifier; ends the process with the report
// "载入启动窗口失败" when none has it.
const WindowDefinition& DefinitionToLoad(std::uint32_t identifier);
// The routine bound to the handler the window's button names, or nullptr when it names none.
HandlerRoutine ClickRoutineOf(const WindowDefinition& definition) noexcept;

// Set by the event loop before it runs; a window destroyed while it is set, leaving none open,
// makes the front-end post the quit request with code 0.
void SetLoopEntered(bool entered) noexcept;
bool LoopEntered() noexcept;

// The open windows of a front-end, in the order they opened.
template <class Window>
class OpenWindows {
 public:
  // Adds `window` unless it is already open.
  void Add(Window* window) {
    if (std::find(open_.begin(), open_.end(), window) == open_.end()) open_.push_back(window);
  }
  // Takes `window` off the list; true when it was there and no window is left open inside the
  // event loop, so that the quit request is due.
  bool Remove(const Window* window) noexcept {
    const auto it = std::find(open_.begin(), open_.end(), window);
    if (it == open_.end()) return false;
    open_.erase(it);
    return open_.empty() && LoopEntered();
  }
  // The first open window for which `matches(window)` holds, or nullptr.
  template <class Matches>
  Window* Find(Matches matches) const noexcept {
    for (Window* window : open_) {
      if (matches(*window)) return window;
    }
    return nullptr;
  }
  // The open window built from the definition with this identifier, or nullptr.
  Window* FindByIdentifier(std::uint32_t identifier) const noexcept {
    return Find([identifier](const Window& w) { return w.definition().identifier == identifier; });
  }
  std::size_t size() const noexcept { return open_.size(); }

 private:
  std::vector<Window*> open_;
};

// The open windows of the front-end whose window class is `Window`: one list per process.
template <class Window>
OpenWindows<Window>& TheOpenWindows() {
  static OpenWindows<Window> open;
  return open;
}

// The edit box named `name` of `window` (an open window found by identifier, or nullptr), for
// GetControlText and SetControlText; the window's FindEditBox(name) gives the box or null. Ends
// the process with the report for a window that is not open or a box it does not have.
template <class Window>
auto FindBox(Window* window, std::string_view name) {
  if (window == nullptr) ReportFatalError(kMessageWindowNotLoaded, 0);
  auto box = window->FindEditBox(name);
  if (box == nullptr) ReportFatalError(kMessageControlNotLoaded, 0);
  return box;
}

}  // namespace quillorn::ui

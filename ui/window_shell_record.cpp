/*
 * Holds the shell's one process-wide record: the definitions as a span over the caller's storage,
 * which must outlive it, a copy of the handler bindings, and the loop flag. Reading checks every
 * definition before storing anything, and the lookups and the click routine then resolve against
 * what was stored.
 */
#include "ui/window_shell_record.h"

namespace quillorn::ui {
namespace {

struct Record {
  std::span<const WindowDefinition> definitions;
  std::vector<HandlerBinding> bindings;
  bool loop_entered = false;
};

Record& TheRecord() {
  static Record record;
  return record;
}

// The first binding for the handler wins; null when no binding names it.
HandlerRoutine RoutineFor(std::span<const HandlerBinding> bindings, Handler handler) noexcept {
  for (const HandlerBinding& binding : bindings) {
    if (binding.handler == handler) return binding.routine;
  }
  return nullptr;
}

}  // namespace

bool ReadWindowDefinitions(std::span<const WindowDefinition> definitions,
                           std::span<const HandlerBinding> bindings) {
  if (definitions.empty()) return false;
  for (const WindowDefinition& definition : definitions) {
    if (!IsWellFormed(definition)) return false;
    for (const ControlDefinition& control : definition.controls) {
      // A control whose click is kNone needs no binding.
      if (control.click != Handler::kNone && RoutineFor(bindings, control.click) == nullptr) {
        return false;
      }
    }
  }
  // Reached only after every check has passed, so a failed read leaves the record as it was.
  Record& record = TheRecord();
  record.definitions = definitions;
  record.bindings.assign(bindings.begin(), bindings.end());
  return true;
}

void ForgetWindowDefinitions() noexcept {
  Record& record = TheRecord();
  record.definitions = {};
  record.bindings.clear();
}

const WindowDefinition* ReadDefinition(std::uint32_t identifier) noexcept {
  return FindWindowDefinition(TheRecord().definitions, identifier);
}

const WindowDefinition& DefinitionToLoad(std::uint32_t identifier) {
  const WindowDefinition* definition = ReadDefinition(identifier);
  if (definition == nullptr) ReportFatalError(kMessageWindowLoadFailed, 0);
  return *definition;
}

HandlerRoutine ClickRoutineOf(const WindowDefinition& definition) noexcept {
  for (const ControlDefinition& control : definition.controls) {
    // The first control naming a handler decides; later controls are not looked at.
    if (control.click != Handler::kNone) return RoutineFor(TheRecord().bindings, control.click);
  }
  return nullptr;
}

void SetLoopEntered(bool entered) noexcept { TheRecord().loop_entered = entered; }
bool LoopEntered() noexcept { return TheRecord().loop_entered; }

}  // namespace quillorn::ui

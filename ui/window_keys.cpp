/*
 * Turns a key and its exact set of modifiers into the window's action; only plain or Shift Tab,
 * and plain Escape when esc_closes is set, are taken.
 */
#include "ui/window_keys.h"

namespace quillorn::ui {

KeyAction WindowKeyAction(const WindowDefinition& definition, WindowKey key,
                          KeyModifiers modifiers) noexcept {
  switch (key) {
    case WindowKey::kTab:
      // Modifiers compare as a whole mask: kShift | kCtrl is 3, not 1, so it falls through to
      // kNone.
      if (modifiers == kNoModifiers) return KeyAction::kFocusNext;
      if (modifiers == kShift) return KeyAction::kFocusPrevious;
      return KeyAction::kNone;
    case WindowKey::kEscape:
      return modifiers == kNoModifiers && definition.esc_closes ? KeyAction::kClose
                                                                : KeyAction::kNone;
    case WindowKey::kEnter:  // no default button, and Enter moves no focus
    case WindowKey::kF1:     // no help
    case WindowKey::kOther:
      return KeyAction::kNone;
  }
  return KeyAction::kNone;
}

}  // namespace quillorn::ui

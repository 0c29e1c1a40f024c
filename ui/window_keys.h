#pragma once
// The keys a window takes before its focused control sees them. A key is the key itself and
// every modifier held with it: Ctrl, Shift, Alt and the logo key count, so Shift+Esc is not Esc.
// A key the table does not take goes on to the focused control and the desktop's usual handling.
//
//   WindowKeyAction(def, WindowKey::kTab, kNoModifiers)     -> kFocusNext
//   WindowKeyAction(def, WindowKey::kTab, kShift)           -> kFocusPrevious
//   WindowKeyAction(def, WindowKey::kEscape, kNoModifiers)  -> kClose   (kNone if !def.esc_closes)
//   WindowKeyAction(def, WindowKey::kTab, kCtrl)            -> kNone    (Ctrl+Tab)
//   WindowKeyAction(def, WindowKey::kTab, kShift | kCtrl)   -> kNone
//   WindowKeyAction(def, WindowKey::kEscape, kShift)        -> kNone    (Shift+Esc)
//   WindowKeyAction(def, WindowKey::kEscape, kCtrl)         -> kNone    (Ctrl+Esc)
//   WindowKeyAction(def, WindowKey::kEnter, any)            -> kNone    (no default button, and
//                                                                        Enter moves no focus)
//   WindowKeyAction(def, WindowKey::kF1, any)               -> kNone    (no help)
//   WindowKeyAction(def, WindowKey::kOther, any)            -> kNone
// The keypad is no modifier: a front-end leaves it out (Enter on the keypad is still kEnter).
#include <cstdint>

#include "ui/window_definition.h"

namespace quillorn::ui {

enum class WindowKey : std::uint8_t { kTab, kEscape, kEnter, kF1, kOther };

using KeyModifiers = std::uint8_t;
inline constexpr KeyModifiers kNoModifiers = 0;
inline constexpr KeyModifiers kShift = 1;
inline constexpr KeyModifiers kCtrl = 2;
inline constexpr KeyModifiers kAlt = 4;
inline constexpr KeyModifiers kLogo = 8;  // the Windows or Super key

enum class KeyAction : std::uint8_t {
  kNone,           // not taken: the key goes on to the focused control
  kFocusNext,      // taken: the focus moves to the next stop of the Tab order, wrapping
  kFocusPrevious,  // taken: the focus moves to the previous stop, wrapping
  kClose,          // taken: the window closes as its close button does
};

KeyAction WindowKeyAction(const WindowDefinition& definition, WindowKey key,
                          KeyModifiers modifiers) noexcept;

}  // namespace quillorn::ui

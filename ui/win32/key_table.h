#pragma once
// The keys the main window takes before the focused control sees them. Ctrl, Shift and Alt are
// part of the key: Ctrl+Tab and Shift+Esc are not keys of the table.
//
//   WindowKeyFor({Key::kTab, no modifier})     -> kNextControl
//   WindowKeyFor({Key::kTab, shift})           -> kPreviousControl
//   WindowKeyFor({Key::kEscape, no modifier})  -> kClose
//   WindowKeyFor({Key::kEscape, shift or ctrl})-> kNotTaken
//   WindowKeyFor({Key::kEnter, ...})           -> kNotTaken (no default button; Enter does not
//                                                 move the focus)
//   WindowKeyFor({Key::kF1, ...}), any Alt key -> kNotTaken
#include <cstdint>

namespace quillorn::win32 {

enum class Key : std::uint8_t { kTab, kEscape, kEnter, kF1, kOther };
struct KeyPress {
  Key key;
  bool shift, ctrl, alt;
};
enum class WindowKey : std::uint8_t { kNotTaken, kNextControl, kPreviousControl, kClose };

constexpr WindowKey WindowKeyFor(KeyPress press) noexcept {
  if (press.ctrl || press.alt) return WindowKey::kNotTaken;
  switch (press.key) {
    case Key::kTab:
      return press.shift ? WindowKey::kPreviousControl : WindowKey::kNextControl;
    case Key::kEscape:
      return press.shift ? WindowKey::kNotTaken : WindowKey::kClose;
    default:
      return WindowKey::kNotTaken;
  }
}

}  // namespace quillorn::win32

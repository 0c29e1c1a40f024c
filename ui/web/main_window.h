#pragma once
// The main window on a web page. The page's markup, written from the definition when the site
// is built (ui/window_markup.h), shows the window before the program arrives; the program then
// finds every control there and checks it against the definition (kind, place, size, texts,
// alignment, read-only flag, accessible name): any difference fails the start. From then on
// the page (ui/web/window_library.js) hands every key press, pointer press and click to this
// class before the browser acts on it.
//
//   MainWindow w(MainWindowDefinition(), &CalculateHedge); w.Adopt()  -> true, the window is
//                                                   the program's, the focus in 编辑框1 (or
//                                                   where the person put it before)
//   w.Adopt() with 编辑框1 one pixel off, or a label's text not the definition's -> false, and
//                                                   the window is gone from the page
//   w.OnKey(0, WindowKey::kTab, kNoModifiers)      -> true, the focus in 编辑框2
//   w.OnKey(11, WindowKey::kTab, kNoModifiers)     -> true, the focus in 编辑框1 (wraps), its
//                                                   whole text selected: typing replaces it
//   w.OnKey(4, WindowKey::kEnter, kNoModifiers)    -> true, nothing pressed (the browser's
//                                                   button would press itself on Enter)
//   w.OnKey(0, WindowKey::kOther, kNoModifiers)    -> false, the key goes on to the box
//   w.OnPointerDown(0, 3)                          -> false (the box's upper band: no caret)
//   w.OnPointerDown(0, 15)                         -> true  (on the text line)
//   w.OnDeactivated(6); w.OnActivated()            -> the focus back in 编辑框6
//   w.OnPaste(1, u"2.5\r\n3")                      -> 3     (编辑框2 takes "2.5")
//   w.OnPaste(3, u"2.5")                           -> none  (编辑框4 is read-only)
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/edit_box_line.h"
#include "ui/focus_memory.h"
#include "ui/window_definition.h"
#include "ui/window_keys.h"
#include "ui/window_shell_record.h"

namespace quillorn::web {

// An edit box of the page, named by its index in the definition.
struct EditBox {
  std::size_t index;
  ui::TextArea line;  // its text line, in the box's own pixels
};

class MainWindow {
 public:
  MainWindow(const ui::WindowDefinition& definition, ui::HandlerRoutine click);

  // Takes over the window the page shows; false when the page has no such window or one of
  // its elements differs from the definition.
  bool Adopt();
  const ui::WindowDefinition& definition() const noexcept { return definition_; }
  // The edit box with this name, or nullptr.
  const EditBox* FindEditBox(std::string_view name) const noexcept;

  // A key pressed while `focused` (an index, or -1) has the focus; true when the browser must
  // not act on it.
  bool OnKey(int focused, ui::WindowKey key, ui::KeyModifiers modifiers);
  // A pointer pressed on control `index` (-1: the window's background) at height `y` of it;
  // true when the browser may place the caret or focus there.
  bool OnPointerDown(int index, int y) const;
  // A text pasted into control `index`: how many of its UTF-16 units go in, by the window layer's
  // paste rule (ui/pasted_line.h); none when the control takes no paste (no input box).
  std::optional<std::size_t> OnPaste(int index, std::u16string_view text) const;
  // A click on control `index`: the button's routine, once.
  void OnClick(int index) const;
  // The focus left the window's controls for the rest of the page or another window, from
  // control `focused` (-1: none had it); the focus came back from there.
  void OnDeactivated(int focused);
  void OnActivated();
  // Closes the window as its close button does.
  void Close();

 private:
  bool AdoptAll();
  bool AdoptControl(std::size_t index);

  const ui::WindowDefinition& definition_;
  ui::HandlerRoutine click_;
  std::vector<std::size_t> tab_stops_;
  ui::FocusMemory focus_memory_;
  std::vector<EditBox> boxes_;
};

}  // namespace quillorn::web

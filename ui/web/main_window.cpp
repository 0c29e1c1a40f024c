#include "ui/web/main_window.h"

#include <cstring>
#include <string>

#include "ui/accessible_names.h"
#include "ui/code_page_936.h"
#include "ui/edit_box_line.h"
#include "ui/label_line.h"
#include "ui/pasted_line.h"
#include "ui/tab_order.h"
#include "ui/web/page_calls.h"
#include "ui/web/window_shell.h"

namespace quillorn::web {
namespace {

// The desktop's window at 96 DPI: the sizable frame on each side and the title bar take this
// much of the outer size; the rest is the client area the page shows.
constexpr int kFrame = 8;
constexpr int kTitleBar = 23;
// The sunken edge of an edit box, on every side.
constexpr int kBoxEdge = 2;

int Length(const std::u16string& text) { return static_cast<int>(text.size()); }

}  // namespace

MainWindow::MainWindow(const ui::WindowDefinition& definition, ui::HandlerRoutine click)
    : definition_(definition),
      click_(click),
      tab_stops_(ui::TabOrder(definition)),
      focus_memory_(tab_stops_) {}

bool MainWindow::Build() {
  const std::u16string caption = ui::FromCodePage936(definition_.caption);
  if (CreationRefused(0) ||
      quillorn_page_create_window(caption.data(), Length(caption), definition_.width - 2 * kFrame,
                                  definition_.height - kTitleBar - 2 * kFrame) == 0) {
    return false;
  }
  const int line_height = quillorn_page_line_height();
  for (std::size_t i = 0; i < definition_.controls.size(); ++i) {
    if (!CreateControl(i, line_height)) {
      quillorn_page_remove_window();  // nothing half-built stays on the page
      return false;
    }
  }
  quillorn_page_show_window();
  OnActivated();
  return true;
}

bool MainWindow::CreateControl(std::size_t index, int line_height) {
  const ui::ControlDefinition& control = definition_.controls[index];
  std::u16string text = control.text != nullptr ? ui::FromCodePage936(control.text) : u"";
  if (control.kind == ui::ControlKind::kLabel) ui::MakeLabelLine(text);
  const std::u16string name = ui::FromCodePage936(ui::AccessibleName(definition_, control));
  // A box lower than one line and its edge is made that high, keeping its width and place.
  const int height = control.kind == ui::ControlKind::kEditBox
                         ? ui::EditBoxHeight(control.height, line_height, kBoxEdge)
                         : control.height;
  if (CreationRefused(static_cast<int>(index) + 1) ||
      quillorn_page_create_control(static_cast<int>(index), static_cast<int>(control.kind),
                                   control.left, control.top, control.width, height, text.data(),
                                   Length(text),
                                   control.alignment == ui::TextAlignment::kCentre ? 1 : 0,
                                   control.read_only ? 1 : 0, name.data(), Length(name)) == 0) {
    return false;
  }
  if (control.kind == ui::ControlKind::kEditBox) {
    const ui::TextArea line = ui::EditBoxTextArea(kBoxEdge, height - 2 * kBoxEdge, line_height);
    quillorn_page_place_line(static_cast<int>(index), line.top, line_height);
    boxes_.push_back({index, line});
  }
  return true;
}

const EditBox* MainWindow::FindEditBox(std::string_view name) const noexcept {
  for (const EditBox& box : boxes_) {
    if (name == definition_.controls[box.index].name) return &box;
  }
  return nullptr;
}

bool MainWindow::OnKey(int focused, ui::WindowKey key, ui::KeyModifiers modifiers) {
  const std::size_t current = focused < 0 ? definition_.controls.size()  // no stop
                                          : static_cast<std::size_t>(focused);
  const ui::KeyAction action = ui::WindowKeyAction(definition_, key, modifiers);
  switch (action) {
    case ui::KeyAction::kFocusNext:
    case ui::KeyAction::kFocusPrevious: {
      const auto direction = action == ui::KeyAction::kFocusNext ? ui::TabDirection::kForward
                                                                 : ui::TabDirection::kBackward;
      if (const auto next = ui::NextTabStop(tab_stops_, current, direction)) {
        quillorn_page_focus(static_cast<int>(*next));
        // As a desktop window on Tab: a box reached by the keyboard has its whole text selected.
        if (definition_.controls[*next].kind == ui::ControlKind::kEditBox) {
          quillorn_page_select_all(static_cast<int>(*next));
        }
      }
      return true;  // never on to the browser, which would leave the window
    }
    case ui::KeyAction::kClose:
      // Only an installed app's window may close itself; a tab stays as it is.
      if (quillorn_page_can_close() != 0) Close();
      return true;
    case ui::KeyAction::kNone:
      break;
  }
  // The browser presses a focused button on Enter; the window's button is no default button.
  return key == ui::WindowKey::kEnter && current < definition_.controls.size() &&
         definition_.controls[current].kind == ui::ControlKind::kButton;
}

bool MainWindow::OnPointerDown(int index, int y) const {
  if (index < 0 || static_cast<std::size_t>(index) >= definition_.controls.size()) return false;
  const ui::ControlDefinition& control = definition_.controls[static_cast<std::size_t>(index)];
  switch (control.kind) {
    case ui::ControlKind::kLabel:
      return false;  // labels never take the focus
    case ui::ControlKind::kButton:
      return true;
    case ui::ControlKind::kEditBox:
      break;
  }
  for (const EditBox& box : boxes_) {
    if (box.index == static_cast<std::size_t>(index)) return ui::IsInTextArea(box.line, y);
  }
  return false;
}

std::optional<std::size_t> MainWindow::OnPaste(int index, std::u16string_view text) const {
  if (index < 0 || static_cast<std::size_t>(index) >= definition_.controls.size()) return {};
  const ui::ControlDefinition& control = definition_.controls[static_cast<std::size_t>(index)];
  if (control.kind != ui::ControlKind::kEditBox || control.read_only) return {};
  return ui::PastedLine(text).size();
}

void MainWindow::OnClick(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= definition_.controls.size()) return;
  const ui::ControlDefinition& control = definition_.controls[static_cast<std::size_t>(index)];
  if (control.kind == ui::ControlKind::kButton && click_ != nullptr) click_();
}

void MainWindow::OnDeactivated(int focused) {
  focus_memory_.Deactivated(focused < 0 ? std::nullopt
                                        : std::optional(static_cast<std::size_t>(focused)));
}

void MainWindow::OnActivated() {
  if (const auto control = focus_memory_.FocusOnActivation()) {
    quillorn_page_focus(static_cast<int>(*control));
  }
}

void MainWindow::Close() {
  quillorn_page_remove_window();
  NoteWindowClosed(this);
}

}  // namespace quillorn::web

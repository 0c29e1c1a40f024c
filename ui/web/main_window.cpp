#include "ui/web/main_window.h"

#include <cstring>
#include <string>

#include "ui/accessible_names.h"
#include "ui/code_page_936.h"
#include "ui/code_page_936_pairs.h"
#include "ui/edit_box_line.h"
#include "ui/label_line.h"
#include "ui/pasted_line.h"
#include "ui/tab_order.h"
#include "ui/web/page_calls.h"
#include "ui/web/window_shell.h"
#include "ui/window_markup.h"

namespace quillorn::web {
namespace {

int Length(const std::u16string& text) { return static_cast<int>(text.size()); }

// A control's texts as the page compares them: its line (a label's, with the label rule, or the
// button's caption) and its accessible name. Where the browser's own GBK decoder reads the
// definition's bytes as the program does, the bytes go as they are and no converter table is
// made on the way to the first click; otherwise both go as UTF-16 from the program's converter.
struct ControlTexts {
  std::string line_bytes, name_bytes;
  std::u16string line, name;
  bool gbk;
};

ControlTexts TextsOf(const ui::WindowDefinition& definition, const ui::ControlDefinition& control) {
  ControlTexts texts;
  texts.line_bytes = control.text != nullptr ? control.text : "";
  texts.name_bytes = ui::AccessibleName(definition, control);
  texts.gbk = ui::DecodesAsCodePage936OnTheWeb(texts.line_bytes) &&
              ui::DecodesAsCodePage936OnTheWeb(texts.name_bytes);
  if (texts.gbk) {
    // CR and LF are never part of a pair, so the label rule holds for the bytes as for the text.
    if (control.kind == ui::ControlKind::kLabel) {
      for (char& c : texts.line_bytes) {
        if (c == '\r' || c == '\n') c = static_cast<char>(ui::LabelLineCharacter(char16_t(c)));
      }
    }
    return texts;
  }
  texts.line = ui::FromCodePage936(texts.line_bytes);
  if (control.kind == ui::ControlKind::kLabel) ui::MakeLabelLine(texts.line);
  texts.name = ui::FromCodePage936(texts.name_bytes);
  return texts;
}

}  // namespace

MainWindow::MainWindow(const ui::WindowDefinition& definition, ui::HandlerRoutine click)
    : definition_(definition),
      click_(click),
      tab_stops_(ui::TabOrder(definition)),
      focus_memory_(tab_stops_) {}

bool MainWindow::Adopt() {
  if (!AdoptAll()) {
    quillorn_page_remove_window();  // a window that is not the definition's does not stay
    return false;
  }
  quillorn_page_window_ready();
  // Whatever the person focused before the program came stays focused.
  if (quillorn_page_focused() < 0) OnActivated();
  return true;
}

bool MainWindow::AdoptAll() {
  const std::u16string caption = ui::FromCodePage936(definition_.caption);
  if (CreationRefused(0) ||
      quillorn_page_find_window(caption.data(), Length(caption), ui::PageClientWidth(definition_),
                                ui::PageClientHeight(definition_)) == 0) {
    return false;
  }
  for (std::size_t i = 0; i < definition_.controls.size(); ++i) {
    if (!AdoptControl(i)) return false;
  }
  if (quillorn_page_control_count() != static_cast<int>(definition_.controls.size())) return false;
  // The markup centres each box's line without measuring; the line is measured now and put
  // where the band rule has it, so that the bands take no click.
  const int line_height = quillorn_page_line_height();
  for (EditBox& box : boxes_) {
    const ui::ControlDefinition& control = definition_.controls[box.index];
    // A box lower than one line and its edge is made that high, keeping its width and place.
    const int height = ui::EditBoxHeight(control.height, line_height, ui::kPageBoxEdge);
    box.line = ui::EditBoxTextArea(ui::kPageBoxEdge, height - 2 * ui::kPageBoxEdge, line_height);
    quillorn_page_place_line(static_cast<int>(box.index), height, box.line.top, line_height);
  }
  return true;
}

bool MainWindow::AdoptControl(std::size_t index) {
  const ui::ControlDefinition& control = definition_.controls[index];
  const ControlTexts texts = TextsOf(definition_, control);
  const void* line =
      texts.gbk ? static_cast<const void*>(texts.line_bytes.data()) : texts.line.data();
  const void* name =
      texts.gbk ? static_cast<const void*>(texts.name_bytes.data()) : texts.name.data();
  const int line_length = static_cast<int>(texts.gbk ? texts.line_bytes.size() : texts.line.size());
  const int name_length = static_cast<int>(texts.gbk ? texts.name_bytes.size() : texts.name.size());
  if (CreationRefused(static_cast<int>(index) + 1) ||
      quillorn_page_adopt_control(
          static_cast<int>(index), static_cast<int>(control.kind), control.left, control.top,
          control.width, control.height, line, line_length,
          control.alignment == ui::TextAlignment::kCentre ? 1 : 0, control.read_only ? 1 : 0, name,
          name_length, texts.gbk ? 1 : 0) == 0) {
    return false;
  }
  if (control.kind == ui::ControlKind::kEditBox) boxes_.push_back({index, ui::TextArea{}});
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

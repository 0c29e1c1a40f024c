#include "ui/qt/control_text.h"

#include "app/fatal_report.h"
#include "ui/main_window_boxes.h"
#include "ui/qt/edit_box.h"
#include "ui/qt/main_window.h"
#include "ui/qt/text_boundary.h"
#include "ui/qt/window_shell.h"

namespace quillorn::ui {
namespace {

EditBox& FindBox(std::uint32_t window_id, std::string_view name) {
  MainWindow* window = FindOpenWindow(window_id);
  if (window == nullptr) ReportFatalError(kMessageWindowNotLoaded, 0);
  EditBox* box = window->editBox(name);
  if (box == nullptr) ReportFatalError(kMessageControlNotLoaded, 0);
  return *box;
}

}  // namespace

Text GetControlText(std::uint32_t window, std::string_view box) {
  const QString text = FindBox(window, box).text();
  if (text.isEmpty()) return Text{};
  return Text::Copy(ToCodePage936(text));
}

void SetControlText(std::uint32_t window, std::string_view box, const char* text) {
  EditBox& target = FindBox(window, box);
  target.ReplaceText(text != nullptr ? FromCodePage936(text) : QString());
}

void CalculateHedge() {
  MainWindowBoxes<&GetControlText, &SetControlText> boxes;
  quillorn::CalculateHedge(boxes);
}

}  // namespace quillorn::ui

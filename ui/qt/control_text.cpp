// GetControlText and SetControlText on the Qt window (app/platform.h).
#include "app/platform.h"
#include "ui/qt/edit_box.h"
#include "ui/qt/main_window.h"
#include "ui/qt/text_boundary.h"
#include "ui/qt/window_shell.h"
#include "ui/window_shell_record.h"

namespace quillorn {

Text GetControlText(std::uint32_t window, std::string_view box) {
  const QString text = ui::FindBox(qt::FindOpenWindow(window), box)->text();
  // An empty box gives an absent Text, not an empty copy; any other text is converted to code page
  // 936 and copied into a new Text.
  if (text.isEmpty()) return Text{};
  return Text::Copy(qt::ToCodePage936(text));
}

void SetControlText(std::uint32_t window, std::string_view box, const char* text) {
  qt::EditBox* target = ui::FindBox(qt::FindOpenWindow(window), box);
  // A null text empties the box, and ReplaceText raises one notification even when the text is
  // unchanged.
  target->ReplaceText(text != nullptr ? qt::FromCodePage936(text) : QString());
}

}  // namespace quillorn

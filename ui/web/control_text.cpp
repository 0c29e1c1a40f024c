// GetControlText and SetControlText on the page's window (app/platform.h).
#include <string>

#include "app/platform.h"
#include "ui/code_page_936.h"
#include "ui/web/main_window.h"
#include "ui/web/page_calls.h"
#include "ui/web/window_shell.h"
#include "ui/window_shell_record.h"

namespace quillorn {

// Reads the box's length first; a length of 0 or less gives an empty Text without a read,
// otherwise the buffer is sized to exactly that many units, the count read_text copies, and the
// text is converted to code page 936 bytes.
Text GetControlText(std::uint32_t window, std::string_view box) {
  const web::EditBox* target = ui::FindBox(web::FindOpenWindow(window), box);
  const int index = static_cast<int>(target->index);
  const int length = quillorn_page_text_length(index);
  if (length <= 0) return Text{};
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  quillorn_page_read_text(index, text.data());
  return Text::Copy(ui::ToCodePage936(text));
}

void SetControlText(std::uint32_t window, std::string_view box, const char* text) {
  const web::EditBox* target = ui::FindBox(web::FindOpenWindow(window), box);
  // A null text writes an empty string, which clears the box.
  const std::u16string shown = text != nullptr ? ui::FromCodePage936(text) : std::u16string();
  quillorn_page_write_text(static_cast<int>(target->index), shown.data(),
                           static_cast<int>(shown.size()));
}

}  // namespace quillorn

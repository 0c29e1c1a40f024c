// The fatal report on the page (app/platform.h): a modal dialog with the caption "错误", the
// error icon, one OK button and the report text, its CR LF as line breaks. A browser cannot wait
// in the middle of a routine, so the dialog stays up after this returns and the page takes no
// more input: the program ends behind it.
#include <string>

#include "app/platform.h"
#include "ui/code_page_936.h"
#include "ui/web/page_calls.h"

namespace quillorn {

void PresentFatalReport(std::string_view caption, std::string_view text) {
  const std::u16string shown_caption = ui::FromCodePage936(caption);
  const std::u16string shown_text = ui::FromCodePage936(text);
  quillorn_page_fatal_report(shown_caption.data(), static_cast<int>(shown_caption.size()),
                             shown_text.data(), static_cast<int>(shown_text.size()));
}

}  // namespace quillorn

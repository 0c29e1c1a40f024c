// The fatal report on the page (app/platform.h): a modal dialog with the caption "错误", the
// error icon, one OK button and the report text, its CR LF as line breaks. A browser cannot wait
// in the middle of a routine, so the dialog stays up after this returns and the page takes no
// more input: the program ends behind it. The report's texts go to the browser's own GBK decoder
// where it reads them as the program does, so that a report needs no converter table (the
// report of a table that cannot be made among them).
#include <string>

#include "app/platform.h"
#include "ui/code_page_936.h"
#include "ui/code_page_936_pairs.h"
#include "ui/web/page_calls.h"

namespace quillorn {

void PresentFatalReport(std::string_view caption, std::string_view text) {
  if (ui::DecodesAsCodePage936OnTheWeb(caption) && ui::DecodesAsCodePage936OnTheWeb(text)) {
    quillorn_page_fatal_report(caption.data(), static_cast<int>(caption.size()), text.data(),
                               static_cast<int>(text.size()), 1);
    return;
  }
  const std::u16string shown_caption = ui::FromCodePage936(caption);
  const std::u16string shown_text = ui::FromCodePage936(text);
  quillorn_page_fatal_report(shown_caption.data(), static_cast<int>(shown_caption.size()),
                             shown_text.data(), static_cast<int>(shown_text.size()), 0);
}

}  // namespace quillorn

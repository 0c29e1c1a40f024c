// The converter's table on the page and in its worker (ui/code_page_936_pairs.h): made on its
// first use from the browser's own GBK decoder, repaired where the web's reading differs from
// Windows's and checked whole; where that fails (a browser without the decoder, or one that
// reads otherwise), read from the site's own copy of the table. An ASCII text never needs it.
#include <cstdint>

#include "app/fatal_report.h"
#include "ui/code_page_936_pairs.h"

extern "C" {
// Every pair in code order through the browser's GBK decoder, one unit each, into `out`; 0
// when the browser has no such decoder or it gives another count of units.
int quillorn_js_gbk_pairs(char16_t* out);
// The site's copy of the table (code-page-936.bin) into `out`; 0 when it cannot be read.
int quillorn_js_code_page_936_file(char16_t* out);
}

namespace quillorn::ui {

const char16_t* CodePage936PairTable() {
  static const char16_t* const table = [] {
    auto* made = new char16_t[kCodePage936PairCount];
    const CodePage936Pairs pairs(made, kCodePage936PairCount);
    if (quillorn_js_gbk_pairs(made) != 0 && RepairDecodedPairs(pairs)) return made;
    if (quillorn_js_code_page_936_file(made) != 0 && IsCodePage936Table(pairs)) return made;
    // Without its table the program could not read a text: no start rather than wrong bytes.
    ReportFatalError(kMessageDefinitionsUnreadable, 0);
  }();
  return table;
}

}  // namespace quillorn::ui

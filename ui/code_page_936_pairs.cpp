// The table compiled into the program (ui/code_page_936_pairs.h), made at build time by
// code_page_936_table.py.
#include "ui/code_page_936_pairs.h"

#include "ui/code_page_936_table.h"

namespace quillorn::ui {

static_assert(std::size(code_page_936_table::kPairs) == kCodePage936PairCount);

const char16_t* CodePage936PairTable() { return code_page_936_table::kPairs; }

}  // namespace quillorn::ui

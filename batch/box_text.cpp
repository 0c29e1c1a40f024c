// The program's own code page 936 converter, the one every window's boundary agrees with.
#include "batch/box_text.h"

#include "ui/code_page_936.h"

namespace quillorn::batch {

std::string BoxTextOf(std::u16string_view text) { return ui::ToCodePage936(text); }

}  // namespace quillorn::batch

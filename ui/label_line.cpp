/*
 * LabelLine copies the text, then MakeLabelLine replaces each CR and LF in place with a space.
 */
#include "ui/label_line.h"

namespace quillorn::ui {

std::u16string LabelLine(std::u16string_view text) {
  std::u16string line(text);
  MakeLabelLine(line);
  return line;
}

void MakeLabelLine(std::span<char16_t> text) noexcept {
  for (char16_t& c : text) c = LabelLineCharacter(c);
}

}  // namespace quillorn::ui

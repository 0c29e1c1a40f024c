#include "ui/qt/text_boundary.h"

#include "ui/code_page_936.h"

namespace quillorn::qt {

QString FromCodePage936(std::string_view bytes) {
  const std::u16string text = ui::FromCodePage936(bytes);
  // The units as they are: QString::fromUtf16 would take a leading U+FEFF for a byte order mark.
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::string ToCodePage936(QStringView text) {
  return ui::ToCodePage936(
      std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
}

}  // namespace quillorn::qt

// The Linux side: the Qt window's boundary.
#include <QStringView>

#include "batch/box_text.h"
#include "ui/qt/text_boundary.h"

namespace quillorn::batch {

std::string BoxTextOf(std::u16string_view text) {
  return qt::ToCodePage936(QStringView(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace quillorn::batch

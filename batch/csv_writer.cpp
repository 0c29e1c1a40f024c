#include "batch/csv_writer.h"

namespace quillorn::batch {

void CsvWriter::Field(std::string& out, std::string_view field, bool first) const {
  if (!first) out.push_back(separator_);
  bool quote = first && field.starts_with("\xEF\xBB\xBF");
  for (const char c : field) {
    if (c == separator_ || c == '"' || c == '\n' || c == '\r') {
      quote = true;
      break;
    }
  }
  if (!quote) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (const char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace quillorn::batch

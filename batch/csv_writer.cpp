#include "batch/csv_writer.h"

#include "batch/csv_reader.h"

namespace quillorn::batch {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

CsvWriter::CsvWriter(char separator) noexcept : separator_(separator) {
  for (const char c : {separator, '"', '\r', '\n'}) special_[static_cast<unsigned char>(c)] = true;
}

bool CsvWriter::NeedsQuotes(std::string_view bytes) const noexcept {
  bool any = false;
  for (const char c : bytes) any |= special_[static_cast<unsigned char>(c)];
  return any;
}

void CsvWriter::Field(std::string& out, std::string_view field, bool first) const {
  if (!first) out.push_back(separator_);
  const bool quote = (first && field.starts_with(kUtf8Bom)) || NeedsQuotes(field);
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

void CsvWriter::Fields(std::string& out, const Record& record) const {
  // The record's bytes are its fields, each followed by a zero byte: with nothing to quote,
  // they are the written fields once each zero byte between two fields is a separator.
  const std::string_view bytes = record.content.substr(0, record.content.size() - 1);
  if (bytes.starts_with(kUtf8Bom) || (!record.plain && NeedsQuotes(bytes))) {
    for (std::size_t i = 0; i < record.count(); ++i) Field(out, record.field(i), i == 0);
    return;
  }
  const std::size_t base = out.size();
  out.append(bytes);
  for (std::size_t i = 0; i + 1 < record.count(); ++i) out[base + record.ends[i]] = separator_;
}

}  // namespace quillorn::batch

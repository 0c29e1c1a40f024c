#pragma once
// Fields written as RFC 4180 CSV, quoted only where needed: a field holding the separator, a
// quote, a CR or an LF is put in quotes, with each quote doubled; so is a record's first field
// that begins with a UTF-8 byte order mark, which unquoted at the start of a file would be read
// back as the file's mark rather than as the field's. Records end with LF.
//
//   a | b,c | say "hi" | ""   -> a,"b,c","say ""hi""",
//   two\nlines                -> "two
//                                lines"
//   \xEF\xBB\xBFa | b (first)  -> "\xEF\xBB\xBFa",b
#include <array>
#include <string>
#include <string_view>

namespace quillorn::batch {

struct Record;

class CsvWriter {
 public:
  explicit CsvWriter(char separator) noexcept;

  // Appends one field to `out`, with a separator before it unless it is the record's first.
  void Field(std::string& out, std::string_view field, bool first) const;
  // Appends every field of `record`, as Field would one after another, in one copy when none
  // needs quotes (the usual case).
  void Fields(std::string& out, const Record& record) const;
  // Appends the end of a record.
  static void EndRecord(std::string& out) { out.push_back('\n'); }

 private:
  // Whether `bytes` hold a byte that puts a field in quotes.
  bool NeedsQuotes(std::string_view bytes) const noexcept;

  char separator_;
  std::array<bool, 256> special_{};  // the separator, '"', CR and LF
};

}  // namespace quillorn::batch

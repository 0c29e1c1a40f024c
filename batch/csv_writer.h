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
#include <string>
#include <string_view>

namespace quillorn::batch {

class CsvWriter {
 public:
  explicit CsvWriter(char separator) noexcept : separator_(separator) {}

  // Appends one field to `out`, with a separator before it unless it is the record's first.
  void Field(std::string& out, std::string_view field, bool first) const;
  // Appends the end of a record.
  static void EndRecord(std::string& out) { out.push_back('\n'); }

 private:
  char separator_;
};

}  // namespace quillorn::batch

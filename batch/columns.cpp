/*
 * Turns the --columns list into six odds columns and then finds where each one sits in a file's
 * records. ParseOddsColumns reads the list as a single CSV record through the same reader the
 * files use. A field made only of digits becomes a field number from 1, and any other field
 * becomes a name. FindOddsColumns then turns each column into a field index from 0: a number just
 * loses one, and a name is looked up in the header after being put into the file's encoding.
 */
#include "batch/columns.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "batch/byte_stream.h"

namespace quillorn::batch {
namespace {

constexpr std::size_t kOdds = 6;

bool AllDigits(std::string_view text) noexcept {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// `name` as the bytes a header field in `encoding` holds; none when a character of it has no
// place in code page 936 (no GBK header can hold it).
std::optional<std::string> NameInEncoding(std::string_view name, Encoding encoding) {
  if (encoding == Encoding::kUtf8) return std::string(name);
  const auto utf8 = MakeUtf8Codec();
  if (utf8->FindInvalid(name) != std::string_view::npos) return std::string(name);
  std::string bytes;
  utf8->ToBoxText(name, bytes);
  // A character code page 936 lacks comes out as '?'.
  if (std::count(bytes.begin(), bytes.end(), '?') != std::count(name.begin(), name.end(), '?')) {
    // If the converted name has more '?' than the original, a character was lost. For example, a
    // name with one such character and no '?' gives 1 against 0. No header field can then equal
    // it, and the caller reports the name as missing.
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

bool ParseOddsColumns(std::string_view list, OddsColumns& columns, std::string& error) {
  MemorySource source(list);
  CsvReader reader(source, ',');
  Record record;
  const bool any = reader.Next(record);
  if (any && record.unterminated_quote != 0) {
    error = "a quote is never closed";
    return false;
  }
  Record more;
  // A second record can only mean the list held a line break outside quotes.
  if (any && reader.Next(more)) {
    error = "the list holds a line break outside quotes";
    return false;
  }
  // A blank record, such as an empty list, counts as zero columns rather than one empty column, so
  // the message reads "0 columns".
  const std::size_t count = any && !record.blank() ? record.count() : 0;
  if (count != kOdds) {
    error = std::to_string(count) + (count == 1 ? " column" : " columns") +
            ", but the six odds need exactly 6";
    return false;
  }
  for (std::size_t i = 0; i < kOdds; ++i) {
    const std::string_view text = record.field(i);
    OddsColumn& column = columns[i];
    // Resetting the column keeps a reused array from holding an earlier name or number.
    column = OddsColumn();
    if (text.empty()) {
      error = "column " + std::to_string(i + 1) + " of the list is empty";
      return false;
    }
    if (!AllDigits(text)) {
      column.name = text;
      continue;
    }
    const auto [end, failure] =
        std::from_chars(text.data(), text.data() + text.size(), column.number);
    // A field of only digits fails here when it is too large for std::size_t, for example thirty
    // digits.
    if (failure != std::errc() || end != text.data() + text.size()) {
      error = "\"" + std::string(text) + "\": no record has that many fields";
      return false;
    }
    // Refusing 0 keeps number == 0 free to mean "named", which FirstNamed and FindOddsColumns rely
    // on.
    if (column.number == 0) {
      error = "\"" + std::string(text) + "\": field numbers count from 1";
      return false;
    }
  }
  return true;
}

const OddsColumn* FirstNamed(const OddsColumns& columns) noexcept {
  for (const OddsColumn& column : columns) {
    if (column.number == 0) return &column;
  }
  return nullptr;
}

bool FindOddsColumns(const OddsColumns& columns, const Record& header, Encoding encoding,
                     std::array<std::size_t, 6>& fields, std::string& error) {
  for (std::size_t i = 0; i < kOdds; ++i) {
    const OddsColumn& column = columns[i];
    if (column.number != 0) {
      // The number is used as given and is not checked against the header's field count.
      fields[i] = column.number - 1;
      continue;
    }
    const std::optional<std::string> name = NameInEncoding(column.name, encoding);
    std::size_t found = 0;  // from 1; 0 while not found
    // When the name has no form in this encoding, the scan is skipped and found stays 0.
    for (std::size_t f = 0; name && f < header.count(); ++f) {
      if (header.field(f) != *name) continue;
      // The scan goes on after a match, so a name that appears twice is an error rather than its
      // first match.
      if (found != 0) {
        error = "--columns: \"" + column.name + "\" names both column " + std::to_string(found) +
                " and column " + std::to_string(f + 1) + " of the header";
        return false;
      }
      found = f + 1;
    }
    if (found == 0) {
      error = "--columns: the header has no column named \"" + column.name + "\"";
      return false;
    }
    fields[i] = found - 1;
  }
  return true;
}

}  // namespace quillorn::batch

#pragma once
// Records of RFC 4180 CSV, one at a time (or whole lines without quotes at once, TakeLines),
// from a stream of any size in constant memory (beyond the longest record). Quoted fields may
// hold separators, doubled quotes and line breaks; records end with LF or CRLF.
//
//   a,"b,c","say ""hi""",     -> "a" | "b,c" | "say \"hi\"" | ""
//   "two\nlines",x            -> "two\nlines" | "x" (the record spans lines 1 and 2)
//   "open,x\n...to the end    -> a quote never closed: the record ends with the quote's line,
//                                one field "open,x" (the line's bytes after the quote), with
//                                unterminated_quote naming the line; reading goes on with the
//                                next line, and from then on a quoted field ends with its line
//   an empty line             -> a record of one empty field, blank() true
//   "ab"cd,e                  -> "abcd" | "e" (text after a closing quote is kept as it is)
//   a lone CR (not before LF) -> part of the field
//   a read that fails in the middle of a record -> the records before it; that one is not given
//
// With a limit on a record's bytes (LimitRecord), a record that grows past it ends the input
// where it begins: Next gives false and too_long() names its first line. A quote never closed
// in a large file, or line ends of CR alone, make one record of everything after them; a
// program with bounded memory stops there instead of running out of it.
//   LimitRecord(8): a,b\n"12345678,9\n... -> "a" | "b", then the end, too_long() == 2
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/byte_stream.h"

namespace quillorn::batch {

// One record. Its storage is kept from one record to the next: reading records of the usual
// sizes into the same Record takes no memory from the heap.
struct Record {
  // Each field's contents followed by a zero byte: in `bytes`, or in place in a line (SplitLine).
  std::string_view content;
  std::string bytes;               // the storage of a record read with CsvReader::Next
  std::vector<std::size_t> ends;   // where each field ends in `content` (at its zero byte)
  std::uint64_t line = 0;          // the line the record begins on, from 1
  std::uint64_t unterminated_quote = 0;  // the line of a quote never closed, 0 when none
  bool any_quoted = false;
  // Read from a line without a quote or a CR (but for a CRLF line end): no field holds the
  // separator, a quote, a CR or an LF.
  bool plain = false;
  // Read from a line without a quote, and every byte of its fields is ASCII other than zero:
  // valid in either encoding, and each field is its own box text.
  bool plain_ascii = false;

  std::size_t count() const noexcept { return ends.size(); }
  std::size_t begin(std::size_t i) const noexcept { return i == 0 ? 0 : ends[i - 1] + 1; }
  std::string_view field(std::size_t i) const noexcept {
    return content.substr(begin(i), ends[i] - begin(i));
  }
  // The field as a zero-terminated text (which ends early at a zero byte of its own).
  const char* text(std::size_t i) const noexcept { return content.data() + begin(i); }
  // An empty line: one empty field, not quoted.
  bool blank() const noexcept { return ends.size() == 1 && ends[0] == 0 && !any_quoted; }
};

// Bytes after a line that SplitLine may read (and ignores); storage of lines has them.
inline constexpr std::size_t kLineSlack = 16;

// The record of one line without a quote, split where it lies: `line[0, length)` is the line
// without its LF, and a CR at its end is dropped. Each separator, and the byte after the line
// (its LF, or its CR), become the zero bytes that end the fields, and `record.content` points
// into the line; kLineSlack bytes after `line + length` must be readable. A CR elsewhere is
// data (the record is then not plain). False, with `record` unusable, when the line holds a
// quote. Sets every member of `record` but `line` and `bytes`.
//   a,b\r\n      -> "a" | "b", plain     a\rb,c\n -> "a\rb" | "c", not plain     "a",b\n -> false
bool SplitLine(char* line, std::size_t length, char separator, Record& record);

// Whole lines taken from a reader at once (CsvReader::TakeLines), in storage that belongs to
// whoever holds them: none holds a quote, so each line is one record. Kept from one take to the
// next, the storage is used again.
struct Lines {
  std::unique_ptr<char[]> storage;  // capacity bytes, and kLineSlack more
  std::size_t capacity = 0;
  char* begin = nullptr;            // [begin, end): the lines, each ending with LF
  char* end = nullptr;
  std::uint64_t first_line = 0;     // the line number of the first, from 1
  std::uint64_t count = 0;          // how many lines
};

class CsvReader {
 public:
  // Reads up to `buffer_size` bytes at a time (at least 3; more after a quote never closed).
  CsvReader(ByteSource& source, char separator, std::size_t buffer_size = kDefaultBufferSize);
  static constexpr std::size_t kDefaultBufferSize = 1 << 18;

  // Skips a UTF-8 byte order mark at the very start; true when there was one. Call first.
  bool SkipUtf8Bom();
  // The next record into `record`; false at the end of the input (or on a read error).
  bool Next(Record& record);
  // The whole lines ahead up to the first quote, into `lines` at once: the buffer they lie in
  // is handed over (and `lines`' storage taken in exchange), or they are copied where that
  // copies fewer bytes. False, with nothing taken, when no whole line without a quote is ahead
  // (the next record is then read with Next). Records read after them count their lines on.
  bool TakeLines(Lines& lines);
  // Whether TakeLines would take lines now (without reading from the source).
  bool LinesAhead() const noexcept;
  // Records longer than `bytes` (their fields' bytes) end the input; none by default.
  void LimitRecord(std::size_t bytes) noexcept { max_record_ = bytes; }
  // Whether the source failed; its reason is source.error().
  bool failed() const noexcept { return failed_; }
  // The first line of the record that went past the limit and ended the input; 0 when none.
  std::uint64_t too_long() const noexcept { return too_long_; }
  // Bytes taken from the source so far.
  std::uint64_t bytes_read() const noexcept { return consumed_; }

 private:
  // Reads from the source into the buffer after end_, up to its capacity; false, and the input
  // marked as ended (failed_ on a read error), when nothing more comes.
  bool ReadMore();
  // Refills the buffer once it is used up; false at the end of the input.
  bool Fill();
  // Moves the bytes not yet read to the front of the buffer and reads more after them; false
  // when they fill the buffer, or at the end of the input.
  bool TopUp();
  // The record in full, by the rules above, into `record.bytes`.
  bool NextInFull(Record& record);
  // The usual record, read at once: its whole line is in the buffer and holds no quote. False,
  // with nothing consumed, for any other.
  bool NextPlain(Record& record);

  ByteSource& source_;
  char separator_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t buffer_size_;  // as asked for; storage handed over is at least this large
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t line_ = 1;
  std::uint64_t consumed_ = 0;
  bool eof_ = false;
  bool failed_ = false;
  std::string quoted_raw_;          // the current quoted field's bytes as written, after its quote
  bool single_line_quotes_ = false;  // set once a quote was found never closed
  std::size_t max_record_ = SIZE_MAX;
  std::uint64_t too_long_ = 0;
};

}  // namespace quillorn::batch

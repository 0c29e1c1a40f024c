#include "batch/csv_reader.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillorn::batch {
namespace {

// Storage of `capacity` bytes and the slack after them, all zero.
std::unique_ptr<char[]> Storage(std::size_t capacity) { return std::unique_ptr<char[]>(new char[capacity + kLineSlack]()); }

}  // namespace

CsvReader::CsvReader(ByteSource& source, char separator, std::size_t buffer_size)
    : source_(source), separator_(separator), buffer_(Storage(buffer_size < 3 ? 3 : buffer_size)),
      capacity_(buffer_size < 3 ? 3 : buffer_size), buffer_size_(capacity_) {}

bool CsvReader::ReadMore() {
  const std::size_t n = source_.Read(buffer_.get() + end_, capacity_ - end_);
  consumed_ += n;
  end_ += n;
  if (n == 0) {
    eof_ = true;
    failed_ = !source_.error().empty();
  }
  return n != 0;
}

bool CsvReader::Fill() {
  if (pos_ < end_) return true;
  if (eof_) return false;
  pos_ = 0;
  end_ = 0;
  return ReadMore();
}

bool CsvReader::SkipUtf8Bom() {
  // The three bytes may come in separate reads: gather them at the front of the buffer.
  static constexpr char kBom[] = "\xEF\xBB\xBF";
  while (end_ < 3 && !eof_) {
    ReadMore();
    if (std::memcmp(buffer_.get(), kBom, end_ < 3 ? end_ : 3) != 0) break;
  }
  if (end_ >= 3 && std::memcmp(buffer_.get(), kBom, 3) == 0) {
    pos_ = 3;
    return true;
  }
  return false;
}

namespace {

// What a block of a line holds, one mark per byte: quotes, CRs, separators, bytes of 0x80 or
// more, and zero bytes. Sixteen bytes at a time with SSE2 (one bit per byte), else eight in a
// 64-bit word (the top bit of each byte).
struct BlockMarks {
  std::uint64_t quotes;
  std::uint64_t crs;
  std::uint64_t separators;
  std::uint64_t high;
  std::uint64_t zeros;
};

#if defined(__SSE2__)
constexpr std::size_t kBlock = 16;
constexpr int kMarkBits = 1;  // bits per byte in a mark

BlockMarks MarksOf(const char* block, char separator) noexcept {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  const auto mask = [](__m128i m) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))); };
  const auto equal = [&](char c) { return mask(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))); };
  return {equal('"'), equal('\r'), equal(separator), mask(bytes), equal('\0')};
}

// The LFs in [begin, end): sixteen bytes at a time, each match counted in a byte lane, the
// lanes summed before any can overflow.
std::uint64_t CountLineFeeds(const char* begin, const char* end) noexcept {
  std::uint64_t count = 0;
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - begin >= static_cast<std::ptrdiff_t>(kBlock)) {
    __m128i lanes = _mm_setzero_si128();
    for (int round = 0; round < 255 && end - begin >= static_cast<std::ptrdiff_t>(kBlock); ++round) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lf));
      begin += kBlock;
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
  for (; begin < end; ++begin) count += *begin == '\n';
  return count;
}
#else
constexpr std::size_t kBlock = 8;
constexpr int kMarkBits = 8;

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;

// The top bit of each byte of `word` that is zero, and of no other byte.
std::uint64_t ZeroBytes(std::uint64_t word) noexcept { return ~(((word & kLow7) + kLow7) | word | kLow7); }

// The top bit of each byte of `word` equal to `byte`.
std::uint64_t BytesEqual(std::uint64_t word, char byte) noexcept {
  return ZeroBytes(word ^ (kOnes * static_cast<unsigned char>(byte)));
}

// The word holds the block's first byte lowest, on any byte order (on a little-endian machine
// the compiler makes this one load).
BlockMarks MarksOf(const char* block, char separator) noexcept {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < kBlock; ++i) word |= std::uint64_t{static_cast<unsigned char>(block[i])} << (8 * i);
  return {BytesEqual(word, '"'), BytesEqual(word, '\r'), BytesEqual(word, separator), word & ~kLow7,
          ZeroBytes(word)};
}

std::uint64_t CountLineFeeds(const char* begin, const char* end) noexcept {
  std::uint64_t count = 0;
  for (; begin < end; ++begin) count += *begin == '\n';
  return count;
}
#endif

// The last LF in [begin, end), or null.
const char* LastLineFeed(const char* begin, const char* end) noexcept {
  while (end > begin) {
    if (*--end == '\n') return end;
  }
  return nullptr;
}

}  // namespace

bool SplitLine(char* line, std::size_t length, char separator, Record& record) {
  record.ends.clear();
  if (length > 0 && line[length - 1] == '\r') --length;
  // A block at a time: separators become the zero bytes that end fields; a quote sends the line
  // the long way; a CR is data that needs quotes when written; any byte of 0x80 or more, or a
  // zero, makes it not ASCII. Marks of the bytes after the line are dropped.
  std::uint64_t quotes = 0;
  std::uint64_t crs = 0;
  std::uint64_t high = 0;
  std::uint64_t zeros = 0;
  for (std::size_t at = 0; at < length; at += kBlock) {
    const BlockMarks marks = MarksOf(line + at, separator);
    const std::uint64_t inside =
        length - at >= kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << ((length - at) * kMarkBits)) - 1;
    quotes |= marks.quotes & inside;
    crs |= marks.crs & inside;
    high |= marks.high & inside;
    zeros |= marks.zeros & inside;
    for (std::uint64_t seps = marks.separators & inside; seps != 0; seps &= seps - 1) {
      const std::size_t i = at + static_cast<std::size_t>(std::countr_zero(seps) / kMarkBits);
      record.ends.push_back(i);
      line[i] = '\0';
    }
  }
  if (quotes != 0) {
    record.ends.clear();
    return false;
  }
  line[length] = '\0';
  record.ends.push_back(length);
  record.content = std::string_view(line, length + 1);
  record.unterminated_quote = 0;
  record.any_quoted = false;
  record.plain = crs == 0;
  record.plain_ascii = high == 0 && zeros == 0;
  return true;
}

bool CsvReader::NextPlain(Record& record) {
  const char* const line = buffer_.get() + pos_;
  const auto* const line_end = static_cast<const char*>(std::memchr(line, '\n', end_ - pos_));
  if (line_end == nullptr) return false;
  const auto length = static_cast<std::size_t>(line_end - line);
  // A copy, with room for the slack: the buffer is read into again while the record is kept.
  record.bytes.resize(length + kLineSlack);
  std::memcpy(record.bytes.data(), line, length);
  if (!SplitLine(record.bytes.data(), length, separator_, record)) return false;
  record.bytes.resize(record.content.size());
  pos_ += length + 1;
  ++line_;
  return true;
}

bool CsvReader::LinesAhead() const noexcept {
  const char* const begin = buffer_.get() + pos_;
  const auto* const line_end = static_cast<const char*>(std::memchr(begin, '\n', end_ - pos_));
  return line_end != nullptr && std::memchr(begin, '"', static_cast<std::size_t>(line_end - begin)) == nullptr;
}

bool CsvReader::TopUp() {
  const std::size_t rest = end_ - pos_;
  if (eof_ || rest >= capacity_) return false;
  if (pos_ > 0) std::memmove(buffer_.get(), buffer_.get() + pos_, rest);
  pos_ = 0;
  end_ = rest;
  return ReadMore();
}

bool CsvReader::TakeLines(Lines& lines) {
  if (pos_ == end_ && !Fill()) return false;
  const char* stop = nullptr;  // just after the last whole line before a quote
  // Bytes after pos_ already known to hold no quote and no LF: a line that comes in many small
  // reads is looked at once, not once per read.
  std::size_t seen = 0;
  for (;;) {
    const char* const begin = buffer_.get() + pos_ + seen;
    const auto* const quote = static_cast<const char*>(std::memchr(begin, '"', end_ - pos_ - seen));
    const char* const last = LastLineFeed(begin, quote != nullptr ? quote : buffer_.get() + end_);
    if (last != nullptr) {
      stop = last + 1;
      break;
    }
    if (quote != nullptr) return false;
    seen = end_ - pos_;
    if (!TopUp()) return false;
  }
  char* const first = buffer_.get() + pos_;
  const auto taken = static_cast<std::size_t>(stop - first);
  const std::size_t rest = end_ - pos_ - taken;
  lines.first_line = line_;
  lines.count = CountLineFeeds(first, stop);
  line_ += lines.count;
  if (rest <= taken) {
    // The lines stay where they lie, in what becomes `lines`' storage; the bytes after them
    // move to the storage given in exchange.
    // (After a quote never closed the buffer may be larger than asked for, and so the rest.)
    const std::size_t needed = rest > buffer_size_ ? rest : buffer_size_;
    if (lines.storage == nullptr || lines.capacity < needed) {
      lines.storage = Storage(needed);
      lines.capacity = needed;
    }
    std::swap(buffer_, lines.storage);
    std::swap(capacity_, lines.capacity);
    std::memcpy(buffer_.get(), stop, rest);
    lines.begin = first;
    pos_ = 0;
    end_ = rest;
  } else {
    if (lines.storage == nullptr || lines.capacity < taken) {
      lines.capacity = taken > buffer_size_ ? taken : buffer_size_;
      lines.storage = Storage(lines.capacity);
    }
    std::memcpy(lines.storage.get(), first, taken);
    lines.begin = lines.storage.get();
    pos_ += taken;
  }
  lines.end = lines.begin + taken;
  return true;
}

bool CsvReader::Next(Record& record) {
  if (!NextInFull(record)) return false;
  record.content = record.bytes;
  return true;
}

bool CsvReader::NextInFull(Record& record) {
  enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted, kCarriageReturn };
  record.ends.clear();
  record.line = line_;
  record.unterminated_quote = 0;
  record.any_quoted = false;
  record.plain = false;
  record.plain_ascii = false;
  if (!Fill()) return false;
  if (NextPlain(record)) return true;
  record.bytes.clear();
  quoted_raw_.clear();

  State state = State::kFieldStart;
  std::uint64_t quote_line = 0;
  const char sep = separator_;
  const auto end_field = [&] {
    record.ends.push_back(record.bytes.size());
    record.bytes.push_back('\0');
  };
  for (;;) {
    if (record.bytes.size() > max_record_ || quoted_raw_.size() > max_record_) {
      // Too long to hold: the input ends before this record.
      too_long_ = record.line;
      pos_ = end_;
      eof_ = true;
      return false;
    }
    if (pos_ == end_ && !Fill()) break;
    const char* p = buffer_.get() + pos_;
    const char* const stop = buffer_.get() + end_;
    switch (state) {
      case State::kFieldStart:
        if (*p == '"') {
          quoted_raw_.clear();
          state = State::kQuoted;
          record.any_quoted = true;
          quote_line = line_;
          ++pos_;
          continue;
        }
        state = State::kUnquoted;
        continue;
      case State::kUnquoted: {
        const char* q = p;
        while (q < stop && *q != sep && *q != '\n' && *q != '\r') ++q;
        record.bytes.append(p, static_cast<std::size_t>(q - p));
        pos_ += static_cast<std::size_t>(q - p);
        if (q == stop) continue;
        ++pos_;
        if (*q == sep) {
          end_field();
          state = State::kFieldStart;
        } else if (*q == '\n') {
          ++line_;
          end_field();
          return true;
        } else {
          state = State::kCarriageReturn;
        }
        continue;
      }
      case State::kCarriageReturn:
        if (*p == '\n') {
          ++pos_;
          ++line_;
          end_field();
          return true;
        }
        record.bytes.push_back('\r');  // a lone CR is data
        state = State::kUnquoted;
        continue;
      case State::kQuoted: {
        const char* q = p;
        if (single_line_quotes_) {
          while (q < stop && *q != '"' && *q != '\n') ++q;
        } else {
          q = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(stop - p)));
          if (q == nullptr) q = stop;
          for (const char* c = p; c < q; ++c) line_ += *c == '\n';
        }
        record.bytes.append(p, static_cast<std::size_t>(q - p));
        quoted_raw_.append(p, static_cast<std::size_t>(q - p));
        pos_ += static_cast<std::size_t>(q - p);
        if (q == stop) continue;
        ++pos_;
        if (*q == '\n') {
          // After a quote that was never closed, a quoted field ends with its line.
          if (!record.bytes.empty() && record.bytes.back() == '\r') record.bytes.pop_back();
          record.unterminated_quote = quote_line;
          ++line_;
          end_field();
          return true;
        }
        quoted_raw_.push_back('"');
        state = State::kQuoteInQuoted;
        continue;
      }
      case State::kQuoteInQuoted:
        if (*p == '"') {
          quoted_raw_.push_back('"');
          record.bytes.push_back('"');
          ++pos_;
          state = State::kQuoted;
        } else {
          state = State::kUnquoted;  // the field goes on unquoted, up to its end
        }
        continue;
    }
  }
  // A record cut short by a failed read is not a record: its last field may be part of a number.
  if (failed_) return false;
  // The end of the input closes the last record.
  if (state == State::kQuoted) {
    record.unterminated_quote = quote_line;
    const std::size_t line_end = quoted_raw_.find('\n');
    if (line_end != std::string::npos) {
      // A quote never closed would swallow every record after it: the bad record ends with
      // the quote's line, holding that line's bytes after the quote, and reading goes on with
      // the next line, where from now on a quoted field ends at the latest with its line.
      const std::size_t field_start = record.ends.empty() ? 0 : record.ends.back() + 1;
      std::size_t kept = line_end;
      if (kept > 0 && quoted_raw_[kept - 1] == '\r') --kept;
      record.bytes.resize(field_start);
      record.bytes.append(quoted_raw_, 0, kept);
      const std::size_t rest = quoted_raw_.size() - line_end - 1;
      if (rest > capacity_) {
        buffer_ = Storage(rest);
        capacity_ = rest;
      }
      std::memcpy(buffer_.get(), quoted_raw_.data() + line_end + 1, rest);
      pos_ = 0;
      end_ = rest;
      line_ = quote_line + 1;
      single_line_quotes_ = true;
      quoted_raw_.clear();
    }
  }
  if (state == State::kCarriageReturn) record.bytes.push_back('\r');
  end_field();
  return true;
}

}  // namespace quillorn::batch

#include "batch/batch.h"

#include <cstdio>
#include <thread>

#include "app/text_memory.h"
#include "hedge/hedge.h"

namespace quillorn::batch {
namespace {

constexpr std::size_t kOdds = 6;
constexpr std::size_t kResults = 5;
constexpr std::size_t kFlushAt = 1 << 16;
constexpr std::uint64_t kProgressEvery = 4096;
// Chunks smaller than this are computed on the calling thread alone.
constexpr std::size_t kParallelFrom = 256;

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

}  // namespace

Batch::Batch(const BatchOptions& options, ByteSink& out, ByteSink& messages)
    : options_(options), out_(out), messages_(messages), codec_(MakeCodec(options.encoding)),
      writer_(options.separator) {}

bool Batch::Convert(std::string_view name, ByteSource& source, Progress* progress) {
  CsvReader reader(source, options_.separator, options_.read_buffer);
  const bool bom = options_.encoding == Encoding::kUtf8 && reader.SkipUtf8Bom();
  // A byte order mark is kept once, at the start of the output.
  if (bom && first_input_ && records_ == 0) pending_.append("\xEF\xBB\xBF");
  const std::size_t chunk = options_.chunk == 0 ? 1 : options_.chunk;
  if (slots_.size() < chunk) slots_.resize(chunk);
  // Columns given by number alone are found before the first record; names in the header.
  const OddsColumn* named = options_.columns ? FirstNamed(*options_.columns) : nullptr;
  if (options_.columns && named == nullptr) FindColumns(name, Record());
  if (named != nullptr && !options_.header) {
    Message(name, 1, "--columns: \"" + named->name + "\" is a name, but the input has no header");
    first_input_ = false;
    return false;
  }
  bool first = true;
  std::uint64_t count = 0;
  std::uint64_t last_line = 1;
  std::size_t used = 0;
  while (reader.Next(slots_[used].record)) {
    slots_[used].header = options_.header && first;
    if (slots_[used].header && named != nullptr && !FindColumns(name, slots_[used].record)) {
      // The header is the input's first record: nothing of this input is waiting.
      FlushOut(true);
      first_input_ = false;
      return false;
    }
    first = false;
    last_line = slots_[used].record.line;
    Check(name, slots_[used]);
    if (++used == chunk) {
      Finish(used);
      used = 0;
    }
    if (progress != nullptr && ++count % kProgressEvery == 0) progress->Update(reader.bytes_read(), count);
  }
  Finish(used);
  FlushOut(true);
  first_input_ = false;
  if (reader.failed()) {
    Message(name, last_line, "cannot be read: " + source.error());
    return false;
  }
  return true;
}

bool Batch::FindColumns(std::string_view name, const Record& header) {
  const OddsColumns& columns = *options_.columns;
  std::string error;
  if (!FindOddsColumns(columns, header, options_.encoding, fields_, error)) {
    Message(name, header.line, error);
    return false;
  }
  std::size_t last = 0;
  for (std::size_t i = 1; i < kOdds; ++i) {
    if (fields_[i] > fields_[last]) last = i;
  }
  needed_ = fields_[last] + 1;
  needed_name_ = "field " + std::to_string(needed_);
  if (columns[last].number == 0) needed_name_ += " (" + columns[last].name + ")";
  return true;
}

std::string Batch::Problem(const Record& record, bool needs_odds, std::uint64_t& line) const {
  line = record.line;
  if (record.unterminated_quote != 0) {
    line = record.unterminated_quote;
    return "the quote opened on this line is never closed";
  }
  std::size_t begin = 0;
  for (std::size_t i = 0; i < record.count(); ++i) {
    const std::string_view field = record.field(i);
    const std::size_t bad = codec_->FindInvalid(field);
    if (bad != std::string_view::npos) {
      // The line of the bad byte: the record's first line plus the line breaks before it.
      for (std::size_t k = 0; k < begin + bad; ++k) line += record.bytes[k] == '\n';
      return "field " + std::to_string(i + 1) + ": byte " +
             Hex(static_cast<unsigned char>(field[bad])) + " is not valid " +
             std::string(codec_->Name());
    }
    begin += field.size();
  }
  const std::size_t needed = options_.columns ? needed_ : kOdds;
  if (!needs_odds || record.count() >= needed) return std::string();
  return std::to_string(record.count()) + (record.count() == 1 ? " field" : " fields") +
         (options_.columns ? ", but --columns needs " + needed_name_ : ", but the six odds need at least 6");
}

void Batch::Check(std::string_view name, Slot& slot) {
  slot.good = false;
  for (std::string& t : slot.texts) t.clear();
  if (slot.record.blank()) return;
  std::uint64_t line = 0;
  // A header names columns: it needs no six fields, but its bytes must be valid.
  const std::string problem = Problem(slot.record, !slot.header, line);
  if (slot.header) {
    if (!problem.empty()) Message(name, line, problem);
    return;
  }
  ++records_;
  if (!problem.empty()) {
    ++bad_records_;
    Message(name, line, problem);
    return;
  }
  slot.good = true;
  PrepareBoxes(slot.record, slot.boxes);
}

void Batch::Finish(std::size_t count) {
  // The texts: with two threads, the second half of a large chunk on a thread of its own.
  const auto compute = [this](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (slots_[i].good) Compute(slots_[i].boxes, slots_[i].texts);
    }
  };
  if (options_.threads > 1 && count >= kParallelFrom) {
    const std::size_t half = count / 2;
    std::thread helper(compute, half, count);
    compute(0, half);
    helper.join();
  } else {
    compute(0, count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    Put(slots_[i]);
    FlushOut(false);
  }
}

void Batch::Put(const Slot& slot) {
  const Record& record = slot.record;
  if (record.blank()) {
    CsvWriter::EndRecord(pending_);
    return;
  }
  if (slot.header) {
    // Each input's first record names the columns; only the first input's is written.
    if (wrote_header_) return;
    wrote_header_ = true;
  }
  for (std::size_t i = 0; i < record.count(); ++i) writer_.Field(pending_, record.field(i), i == 0);
  for (std::size_t k = 0; k < kResults; ++k) {
    writer_.Field(pending_, slot.header ? codec_->ResultName(k) : std::string_view(slot.texts[k]), false);
  }
  CsvWriter::EndRecord(pending_);
}

void Batch::PrepareBoxes(const Record& record, std::array<std::string, 6>& boxes) const {
  const std::size_t last_six = record.count() - kOdds;
  for (std::size_t i = 0; i < kOdds; ++i) {
    codec_->ToBoxText(record.field(options_.columns ? fields_[i] : last_six + i), boxes[i]);
  }
}

void Batch::Compute(const std::array<std::string, 6>& boxes, std::array<std::string, 5>& texts) {
  const std::array<const char*, kOdds> odds = {boxes[0].c_str(), boxes[1].c_str(), boxes[2].c_str(),
                                               boxes[3].c_str(), boxes[4].c_str(), boxes[5].c_str()};
  const std::array<Text, kResults> computed = ComputeHedgeTexts(odds);
  for (std::size_t k = 0; k < kResults; ++k) texts[k].assign(computed[k].view());
}

bool Batch::OddsLine(const std::array<std::string_view, 6>& odds, std::string& line) {
  line.clear();
  for (std::size_t i = 0; i < kOdds; ++i) {
    const std::size_t bad = codec_->FindInvalid(odds[i]);
    if (bad != std::string_view::npos) {
      line = "odds " + std::to_string(i + 1) + ": byte " + Hex(static_cast<unsigned char>(odds[i][bad])) +
             " is not valid " + std::string(codec_->Name());
      return false;
    }
  }
  std::array<std::string, kOdds> boxes;
  std::array<std::string, kResults> texts;
  for (std::size_t i = 0; i < kOdds; ++i) codec_->ToBoxText(odds[i], boxes[i]);
  Compute(boxes, texts);
  for (std::size_t k = 0; k < kResults; ++k) writer_.Field(line, texts[k], k == 0);
  return true;
}

void Batch::Message(std::string_view name, std::uint64_t line, std::string_view what) {
  std::string text(name);
  text += ':';
  text += std::to_string(line);
  text += ": ";
  text += what;
  text += '\n';
  messages_.Write(text);
}

void Batch::FlushOut(bool always) {
  if (pending_.size() >= kFlushAt || (always && !pending_.empty())) {
    out_.Write(pending_);
    pending_.clear();
  }
}

}  // namespace quillorn::batch

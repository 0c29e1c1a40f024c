#include "batch/batch.h"

#include <cstdio>

#include "app/text_memory.h"
#include "hedge/hedge.h"

namespace quillorn::batch {
namespace {

constexpr std::size_t kOdds = 6;
constexpr std::size_t kResults = 5;
constexpr std::size_t kFlushAt = 1 << 16;
constexpr std::uint64_t kProgressEvery = 4096;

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
  bool first = true;
  std::uint64_t count = 0;
  while (reader.Next(record_)) {
    Put(name, record_, options_.header && first);
    first = false;
    if (progress != nullptr && ++count % kProgressEvery == 0) progress->Update(reader.bytes_read(), count);
    FlushOut(false);
  }
  FlushOut(true);
  first_input_ = false;
  if (reader.failed()) {
    Message(name, record_.line, "cannot be read: " + source.error());
    return false;
  }
  return true;
}

std::string Batch::Problem(const Record& record, std::uint64_t& line) const {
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
  return std::string();
}

void Batch::Put(std::string_view name, const Record& record, bool header) {
  if (record.blank()) {
    CsvWriter::EndRecord(pending_);
    return;
  }
  std::uint64_t line = 0;
  std::string problem = Problem(record, line);
  if (problem.empty() && !header && record.count() < kOdds) {
    problem = std::to_string(record.count()) + (record.count() == 1 ? " field" : " fields") +
              ", but the six odds need at least 6";
  }
  if (header) {
    // Each input's first record names the columns; only the first input's is written.
    if (!problem.empty()) Message(name, line, problem);
    if (wrote_header_) return;
    wrote_header_ = true;
  } else {
    ++records_;
    if (!problem.empty()) {
      ++bad_records_;
      Message(name, line, problem);
    } else {
      Compute(record);
    }
  }
  for (std::size_t i = 0; i < record.count(); ++i) writer_.Field(pending_, record.field(i), i == 0);
  for (std::size_t k = 0; k < kResults; ++k) {
    const std::string_view result =
        header ? codec_->ResultName(k) : problem.empty() ? std::string_view(texts_[k]) : std::string_view();
    writer_.Field(pending_, result, false);
  }
  CsvWriter::EndRecord(pending_);
}

void Batch::Compute(const Record& record) {
  const std::size_t first = record.count() - kOdds;
  std::array<const char*, kOdds> odds;
  for (std::size_t i = 0; i < kOdds; ++i) {
    codec_->ToBoxText(record.field(first + i), boxes_[i]);
    odds[i] = boxes_[i].c_str();
  }
  const std::array<Text, kResults> texts = ComputeHedgeTexts(odds);
  for (std::size_t k = 0; k < kResults; ++k) texts_[k].assign(texts[k].view());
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
  Record record;
  for (const std::string_view text : odds) {
    record.bytes.append(text);
    record.ends.push_back(record.bytes.size());
  }
  Compute(record);
  for (std::size_t k = 0; k < kResults; ++k) writer_.Field(line, texts_[k], k == 0);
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

#include "batch/batch.h"

#include <cstdio>
#include <cstring>

#include "hedge/hedge.h"

namespace quillorn::batch {
namespace {

constexpr std::size_t kOdds = 6;
constexpr std::size_t kResults = 5;
constexpr std::uint64_t kProgressEvery = 4096;

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

}  // namespace

std::string TooLong(std::size_t max_record) {
  return "a record of more than " + std::to_string(max_record >> 20) +
         " MB begins on this line (a quote never closed, or line ends of CR alone?); the rest of "
         "the input is not read";
}

// One input being converted.
struct Batch::Run {
  std::string_view name;
  CsvReader& reader;
  Progress* progress;
  const OddsColumn* named;     // the first column chosen by name, or none
  bool first = true;           // no record read yet
  bool done = false;           // the input has ended (or its header was refused)
  bool refused = false;        // the header lacks a named column or has it twice
  std::uint64_t last_line = 1;
  std::uint64_t chunks_read = 0;
  // The writing turn's, on a cache line apart from what reading changes with each chunk.
  alignas(64) std::uint64_t chunks_written = 0;
  std::uint64_t count = 0;     // records written
};

Batch::Batch(const BatchOptions& options, ByteSink& out, ByteSink& messages)
    : options_(options), out_(out), messages_(messages), codec_(MakeCodec(options.encoding)),
      writer_(options.separator) {
  const std::size_t chunk = options_.chunk == 0 ? 1 : options_.chunk;
  chunks_[0].slots.resize(chunk);
  if (options_.threads > 1) {
    chunks_[1].slots.resize(chunk);
    helper_ = std::thread(&Batch::Helper, this);
  }
}

Batch::~Batch() {
  if (helper_.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(helper_mutex_);
      quit_ = true;
    }
    helper_wake_.notify_all();
    helper_.join();
  }
}

bool Batch::Convert(std::string_view name, ByteSource& source, Progress* progress) {
  CsvReader reader(source, options_.separator, options_.read_buffer);
  reader.LimitRecord(options_.max_record);
  const bool bom = options_.encoding == Encoding::kUtf8 && reader.SkipUtf8Bom();
  // A byte order mark is kept once, at the start of the output.
  if (bom && first_input_ && records_ == 0) out_.Write("\xEF\xBB\xBF");
  // Columns given by number alone are found before the first record; names in the header.
  const OddsColumn* named = options_.columns ? FirstNamed(*options_.columns) : nullptr;
  if (options_.columns && named == nullptr) FindColumns(name, Record());
  if (named != nullptr && !options_.header) {
    Message(name, 1, "--columns: \"" + named->name + "\" is a name, but the input has no header");
    first_input_ = false;
    return false;
  }
  Run run{name, reader, progress, named};
  if (helper_.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(helper_mutex_);
      run_ = &run;
      ++runs_given_;
    }
    helper_wake_.notify_all();
  }
  Work(run, chunks_[0]);
  if (helper_.joinable()) {
    std::unique_lock<std::mutex> lock(helper_mutex_);
    helper_wake_.wait(lock, [this] { return runs_done_ == runs_given_; });
    run_ = nullptr;
  }
  first_input_ = false;
  // Storage grown beyond the read size (after a quote never closed) is not kept for later inputs.
  for (Chunk& chunk : chunks_) {
    if (chunk.lines.capacity > options_.read_buffer) chunk.lines = Lines();
  }
  if (run.refused) return false;
  if (reader.failed()) {
    Message(name, run.last_line, "cannot be read: " + source.error());
    return false;
  }
  if (reader.too_long() != 0) {
    Message(name, reader.too_long(), TooLong(options_.max_record));
    return false;
  }
  return true;
}

void Batch::Helper() {
  std::uint64_t seen = 0;
  for (;;) {
    Run* run = nullptr;
    {
      std::unique_lock<std::mutex> lock(helper_mutex_);
      helper_wake_.wait(lock, [&] { return quit_ || runs_given_ != seen; });
      if (quit_) return;
      seen = runs_given_;
      run = run_;
    }
    Work(*run, chunks_[1]);
    {
      const std::lock_guard<std::mutex> lock(helper_mutex_);
      runs_done_ = seen;
    }
    helper_wake_.notify_all();
  }
}

void Batch::Work(Run& run, Chunk& chunk) {
  for (;;) {
    {
      const std::lock_guard<std::mutex> lock(read_mutex_);
      if (run.done) return;
      chunk.number = run.chunks_read++;
      ReadChunk(run, chunk);
      chunk.bytes_read = run.reader.bytes_read();
    }
    Compute(run.name, chunk);  // while the other thread reads or writes
    WriteChunk(run, chunk);
  }
}

void Batch::ReadChunk(Run& run, Chunk& chunk) {
  chunk.used = 0;
  chunk.block = !run.first && run.reader.TakeLines(chunk.lines);
  if (chunk.block) {
    run.last_line = chunk.lines.first_line + chunk.lines.count - 1;
    return;
  }
  // Records one by one, until whole lines can be taken again.
  while (chunk.used < chunk.slots.size() && (chunk.used == 0 || !run.reader.LinesAhead())) {
    Slot& slot = chunk.slots[chunk.used];
    if (!run.reader.Next(slot.record)) {
      run.done = true;
      return;
    }
    slot.header = options_.header && run.first;
    if (slot.header && run.named != nullptr && !FindColumns(run.name, slot.record)) {
      run.done = true;
      run.refused = true;
      return;  // nothing of this input is written
    }
    // Each input's first record names the columns; only the first input's is written.
    slot.skip = false;
    if (slot.header && !slot.record.blank()) {
      slot.skip = wrote_header_;
      wrote_header_ = true;
    }
    run.first = false;
    run.last_line = slot.record.line;
    ++chunk.used;
  }
}

void Batch::Compute(std::string_view name, Chunk& chunk) const {
  chunk.out.clear();
  chunk.messages.clear();
  chunk.message_ends.clear();
  chunk.records = 0;
  chunk.bad_records = 0;
  if (!chunk.block) {
    for (std::size_t i = 0; i < chunk.used; ++i) Finish(name, chunk.slots[i], chunk);
    return;
  }
  // Each line is a record, split and computed where it lies.
  Slot& slot = chunk.line_slot;
  slot.header = false;
  slot.skip = false;
  std::uint64_t line = chunk.lines.first_line;
  for (char* at = chunk.lines.begin; at < chunk.lines.end;) {
    auto* const line_end = static_cast<char*>(std::memchr(at, '\n', static_cast<std::size_t>(chunk.lines.end - at)));
    SplitLine(at, static_cast<std::size_t>(line_end - at), options_.separator, slot.record);  // no quote: true
    slot.record.line = line++;
    Finish(name, slot, chunk);
    at = line_end + 1;
  }
}

void Batch::Finish(std::string_view name, Slot& slot, Chunk& chunk) const {
  Check(name, slot, chunk);
  if (slot.good) FormatHedgeTexts(slot.odds, slot.texts);
  Put(slot, chunk.out);
}

void Batch::WriteChunk(Run& run, Chunk& chunk) {
  {
    std::unique_lock<std::mutex> lock(write_mutex_);
    written_.wait(lock, [&] { return run.chunks_written == chunk.number; });
    // Each message in a write of its own, as when it is found at once.
    std::size_t from = 0;
    for (const std::size_t end : chunk.message_ends) {
      messages_.Write(std::string_view(chunk.messages).substr(from, end - from));
      from = end;
    }
    if (!chunk.out.empty()) out_.Write(chunk.out);
    records_ += chunk.records;
    bad_records_ += chunk.bad_records;
    ++run.chunks_written;
    const std::uint64_t before = run.count;
    run.count += chunk.block ? chunk.lines.count : chunk.used;
    if (run.progress != nullptr && run.count / kProgressEvery != before / kProgressEvery) {
      run.progress->Update(chunk.bytes_read, run.count);
    }
  }
  written_.notify_all();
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
  // ASCII is valid in either encoding: most records need no look at each field.
  const bool ascii = record.plain_ascii || FirstNonAscii(record.content) == record.content.size();
  for (std::size_t i = 0; !ascii && i < record.count(); ++i) {
    const std::string_view field = record.field(i);
    const std::size_t bad = codec_->FindInvalid(field);
    if (bad != std::string_view::npos) {
      // The line of the bad byte: the record's first line plus the line breaks before it.
      for (std::size_t k = 0; k < record.begin(i) + bad; ++k) line += record.content[k] == '\n';
      return "field " + std::to_string(i + 1) + ": byte " +
             Hex(static_cast<unsigned char>(field[bad])) + " is not valid " +
             std::string(codec_->Name());
    }
  }
  const std::size_t needed = options_.columns ? needed_ : kOdds;
  if (!needs_odds || record.count() >= needed) return std::string();
  return std::to_string(record.count()) + (record.count() == 1 ? " field" : " fields") +
         (options_.columns ? ", but --columns needs " + needed_name_ : ", but the six odds need at least 6");
}

void Batch::Check(std::string_view name, Slot& slot, Chunk& chunk) const {
  slot.good = false;
  if (slot.record.blank()) return;
  std::uint64_t line = 0;
  // A header names columns: it needs no six fields, but its bytes must be valid.
  const std::string problem = Problem(slot.record, !slot.header, line);
  if (slot.header) {
    if (!problem.empty()) ChunkMessage(chunk, name, line, problem);
    return;
  }
  ++chunk.records;
  if (!problem.empty()) {
    ++chunk.bad_records;
    ChunkMessage(chunk, name, line, problem);
    return;
  }
  slot.good = true;
  PrepareBoxes(slot);
}

void Batch::Put(const Slot& slot, std::string& out) const {
  const Record& record = slot.record;
  if (record.blank()) {
    CsvWriter::EndRecord(out);
    return;
  }
  if (slot.skip) return;
  writer_.Fields(out, record);
  if (slot.good) {
    // Figures hold none of the bytes that need quotes: they go out as they are, in one piece.
    std::size_t size = kResults;
    for (const std::uint8_t length : slot.texts.lengths) size += length;
    std::size_t at = out.size();
    out.resize(at + size);
    for (std::size_t k = 0; k < kResults; ++k) {
      out[at++] = options_.separator;
      std::memcpy(&out[at], slot.texts.bytes[k].data(), slot.texts.lengths[k]);
      at += slot.texts.lengths[k];
    }
  } else {
    for (std::size_t k = 0; k < kResults; ++k) {
      writer_.Field(out, slot.header ? codec_->ResultName(k) : std::string_view(), false);
    }
  }
  CsvWriter::EndRecord(out);
}

void Batch::PrepareBoxes(Slot& slot) const {
  const Record& record = slot.record;
  const std::size_t last_six = record.count() - kOdds;
  for (std::size_t i = 0; i < kOdds; ++i) {
    const std::size_t field = options_.columns ? fields_[i] : last_six + i;
    if (record.plain_ascii || codec_->SameAsBoxText(record.field(field))) {
      slot.odds[i] = record.text(field);  // zero-terminated where it lies
    } else {
      codec_->ToBoxText(record.field(field), slot.converted[i]);
      slot.odds[i] = slot.converted[i].c_str();
    }
  }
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
  std::array<const char*, kOdds> texts_in;
  for (std::size_t i = 0; i < kOdds; ++i) {
    codec_->ToBoxText(odds[i], boxes[i]);
    texts_in[i] = boxes[i].c_str();
  }
  HedgeTextBuffers texts;
  FormatHedgeTexts(texts_in, texts);
  for (std::size_t k = 0; k < kResults; ++k) writer_.Field(line, texts.view(k), k == 0);
  return true;
}

void Batch::AppendMessage(std::string& to, std::string_view name, std::uint64_t line, std::string_view what) {
  to += name;
  to += ':';
  to += std::to_string(line);
  to += ": ";
  to += what;
  to += '\n';
}

void Batch::ChunkMessage(Chunk& chunk, std::string_view name, std::uint64_t line, std::string_view what) {
  AppendMessage(chunk.messages, name, line, what);
  chunk.message_ends.push_back(chunk.messages.size());
}

void Batch::Message(std::string_view name, std::uint64_t line, std::string_view what) {
  std::string text;
  AppendMessage(text, name, line, what);
  messages_.Write(text);
}

}  // namespace quillorn::batch

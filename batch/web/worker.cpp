// quillorn-batch in a Web Worker: the page's file mode. The worker's script (worker.js) reads
// the chosen file and gathers the output; this side runs the same Batch as the command line on
// what it is handed, with the options the page shows.
//
//   quillorn_worker_convert("day.csv", ',', 0, 1, null)   -> the day's records, the last six
//                                                            fields the odds; 0, 1 or 2 as the
//                                                            command line's exit status
//   quillorn_worker_convert(..., {25, 26, 27, 34, 35, 36}) -> those fields (from 1), as
//                                                            --columns 25,26,27,34,35,36
//   quillorn_worker_header("day.csv", ',', 1)             -> each field of the first record,
//                                                            as UTF-8, to the script
//
// A record longer than kMaxRecord ends its input with a message, after the records before it
// (a quote never closed, or line ends of CR alone, in a file of hundreds of MB).
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "batch/batch.h"
#include "batch/byte_stream.h"
#include "batch/columns.h"
#include "batch/csv_reader.h"
#include "ui/code_page_936.h"

// What worker_library.js gives.
extern "C" {
// Up to `capacity` bytes of the file into `buffer`: the count, 0 at its end, -1 when the
// browser cannot read it (the reason then comes from quillorn_js_read_error).
int quillorn_js_read(char* buffer, std::size_t capacity);
// The browser's reason for the last failed read, as UTF-8 into `buffer` (at most `capacity`
// bytes, zero-terminated).
void quillorn_js_read_error(char* buffer, std::size_t capacity);
void quillorn_js_output(const char* bytes, std::size_t size);
void quillorn_js_message(const char* bytes, std::size_t size);
void quillorn_js_progress(double bytes_read, double records);
void quillorn_js_counts(double records, double bad_records);
// One field of the first record: UTF-8 bytes, or (`utf16` not 0) UTF-16 code units.
void quillorn_js_header_field(const void* text, std::size_t count, int utf16);
}

namespace {

using quillorn::batch::Batch;
using quillorn::batch::BatchOptions;
using quillorn::batch::ByteSink;
using quillorn::batch::ByteSource;
using quillorn::batch::Encoding;

// The file is read, and the output handed to the script, in pieces of about these sizes: a call
// across to the browser costs as much as a few thousand records.
constexpr std::size_t kReadPiece = 4 << 20;
constexpr std::size_t kOutputPiece = 4 << 20;
// The longest record converted. The worker's memory ends at 2 GB (emscripten's largest heap),
// and a record takes up to about seven times its length while it is read, computed and written
// (its bytes and a quoted field's as written, each in storage that doubles as it grows, the
// output, the bytes after a quote never closed): quillorn-batch, natively, peaks at 431 MB on a
// record of 60 MB. 64 MB leaves room for that on a phone too.
constexpr std::size_t kMaxRecord = 64 << 20;

// The chosen file, read by the script.
class FileSource final : public ByteSource {
 public:
  std::size_t Read(char* buffer, std::size_t capacity) override {
    const int n = quillorn_js_read(buffer, capacity);
    if (n >= 0) return static_cast<std::size_t>(n);
    char reason[256];
    quillorn_js_read_error(reason, sizeof reason);
    error_ = reason[0] != '\0' ? reason : "the browser could not read the file";
    return 0;
  }
  const std::string& error() const override { return error_; }

 private:
  std::string error_;
};

// The output, gathered in pieces by the script.
class OutputSink final : public ByteSink {
 public:
  OutputSink() { buffer_.reserve(kOutputPiece); }
  ~OutputSink() override { Flush(); }
  void Write(std::string_view bytes) override {
    buffer_.append(bytes);
    if (buffer_.size() >= kOutputPiece) Flush();
  }
  void Flush() {
    if (buffer_.empty()) return;
    quillorn_js_output(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  std::string buffer_;
};

// Standard error's lines, one message each.
class MessageSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { quillorn_js_message(bytes.data(), bytes.size()); }
};

class ProgressToPage final : public quillorn::batch::Progress {
 public:
  void Update(std::uint64_t bytes_read, std::uint64_t records) override {
    quillorn_js_progress(static_cast<double>(bytes_read), static_cast<double>(records));
  }
};

// The page's encoding number: 0 UTF-8, 1 GBK.
Encoding EncodingOf(int encoding) { return encoding == 1 ? Encoding::kGbk : Encoding::kUtf8; }

BatchOptions Options(int separator, int encoding, int header) {
  BatchOptions options;
  options.separator = static_cast<char>(separator);
  options.encoding = EncodingOf(encoding);
  options.header = header != 0;
  options.threads = 1;
  options.read_buffer = kReadPiece;
  options.max_record = kMaxRecord;
  return options;
}

}  // namespace

extern "C" {

// Converts the file the script reads, named `name` (UTF-8) in messages; `columns` the six odds
// fields (from 1) in the order of boxes 1, 2, 3, 5, 6, 7, or null for the last six fields. The
// status is the command line's exit status.
EMSCRIPTEN_KEEPALIVE int quillorn_worker_convert(const char* name, int separator, int encoding,
                                                 int header, const std::uint32_t* columns) {
  BatchOptions options = Options(separator, encoding, header);
  MessageSink messages;
  if (columns != nullptr) {
    quillorn::batch::OddsColumns chosen;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      if (columns[i] == 0) {  // the page's fault: it offers the header's fields alone
        messages.Write("quillorn-batch: --columns: field numbers count from 1\n");
        return quillorn::batch::kExitCannotRead;
      }
      chosen[i].number = columns[i];
    }
    options.columns = chosen;
  }
  OutputSink out;
  FileSource source;
  ProgressToPage progress;
  bool ok = true;
  std::uint64_t records = 0;
  std::uint64_t bad = 0;
  {
    Batch batch(options, out, messages);
    ok = batch.Convert(name, source, &progress);
    records = batch.records();
    bad = batch.bad_records();
  }
  out.Flush();
  quillorn_js_counts(static_cast<double>(records), static_cast<double>(bad));
  return quillorn::batch::ExitStatus(!ok, bad);
}

// Hands each field of the file's first record to the script as UTF-8 (a byte order mark and
// the encoding as Convert takes them); the column names a header gives. A first record longer
// than kMaxRecord gives a message instead.
EMSCRIPTEN_KEEPALIVE void quillorn_worker_header(const char* name, int separator, int encoding) {
  FileSource source;
  const bool gbk = EncodingOf(encoding) == Encoding::kGbk;
  quillorn::batch::CsvReader reader(source, static_cast<char>(separator));
  reader.LimitRecord(kMaxRecord);
  if (!gbk) reader.SkipUtf8Bom();
  quillorn::batch::Record record;
  if (!reader.Next(record)) {
    if (reader.too_long() != 0) {
      MessageSink().Write(std::string(name) + ":1: " + quillorn::batch::TooLong(kMaxRecord) + "\n");
    }
    return;
  }
  for (std::size_t i = 0; i < record.count(); ++i) {
    const std::string_view field = record.field(i);
    if (gbk) {
      // Read as the program reads code page 936, so that a name goes back to the same bytes.
      const std::u16string text = quillorn::ui::FromCodePage936(field);
      quillorn_js_header_field(text.data(), text.size(), 1);
    } else {
      quillorn_js_header_field(field.data(), field.size(), 0);
    }
  }
}

}  // extern "C"

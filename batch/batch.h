#pragma once
// quillorn-batch's work: each CSV record in, the same record out with the five texts a click
// shows for its last six fields (boxes 1, 2, 3, 5, 6, 7) appended (boxes 4, 8, 9, 10, 11).
//
//   Match,2.10,3.20,3.50,1.95,3.40,3.60  -> Match,2.10,3.20,3.50,1.95,3.40,3.60,93.1%,92.2%,51.28,31.25,28.57
//   ,,,,,                                -> ,,,,,,0%,0%,1.#INF,1.#INF,1.#INF
//   a bad record (fewer than six fields, a quote never closed, bytes not valid in the encoding)
//     -> a message "NAME:LINE: what", the record written through with five empty fields
//   an empty line -> an empty line
//
// With the six odds columns chosen (BatchOptions::columns), those fields are the odds instead of
// the last six; every field is still written in place and the five texts appended:
//   columns 2,3,4,5,6,7 on  a,2.10,3.20,3.50,1.95,3.40,3.60,x
//                       ->  a,2.10,3.20,3.50,1.95,3.40,3.60,x,93.1%,92.2%,51.28,31.25,28.57
//   a record without one of them -> "NAME:LINE: 5 fields, but --columns needs field 7", written
//     through with five empty fields
//   a header without a named column, or with it twice -> "NAME:1: --columns: ...", and nothing
//     of that input is read further (Convert gives false)
//
// With a limit on a record's length (BatchOptions::max_record, for a program with bounded
// memory), a longer record ends its input: what came before it is written, then
//   "NAME:LINE: a record of more than 64 MB begins on this line (a quote never closed, or line
//   ends of CR alone?); the rest of the input is not read"   (Convert gives false)
//
// The texts come from FormatHedgeTexts, the click's own rules writing into fixed buffers (the
// same texts as ComputeHedgeTexts); fields reach it as the code page 936 text an edit box
// holding the same characters gives. Once the first records have been read, a record of the
// usual kind takes no memory from the heap: its line is split where it was read (or copied into
// storage kept from record to record), a field already in its box text's form is handed to the
// calculation where it lies, and the texts are written from their buffers.
//
// Records are read a chunk at a time: as a rule, every whole line of the read buffer up to a
// quote, taken at once; records with quotes, and each input's first, one by one. With two
// threads, both live as long as the Batch and take turns: one takes the next chunk while the
// other checks and computes its own; each writes its chunk, with the chunk's messages, when
// every chunk taken before it has been written. The output and the messages are the same byte
// for byte as with one.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "batch/byte_stream.h"
#include "batch/codec.h"
#include "batch/columns.h"
#include "batch/csv_reader.h"
#include "batch/csv_writer.h"
#include "hedge/hedge.h"

namespace quillorn::batch {

// quillorn-batch's exit status: 0 when every record was good, 1 when any was bad, 2 when an
// input could not be read (or its header lacked a chosen column).
inline constexpr int kExitBadRecord = 1;
inline constexpr int kExitCannotRead = 2;
constexpr int ExitStatus(bool read_failed, std::uint64_t bad_records) noexcept {
  return read_failed ? kExitCannotRead : bad_records > 0 ? kExitBadRecord : 0;
}

// What is said of a record longer than `max_record` bytes (a whole number of MB) where it
// begins: "a record of more than 64 MB begins on this line (...); the rest of the input is not
// read".
std::string TooLong(std::size_t max_record);

struct BatchOptions {
  char separator = ',';
  Encoding encoding = Encoding::kUtf8;
  bool header = false;  // each input's first record names the columns
  // The six odds fields; none: a record's last six. Names need `header`.
  std::optional<OddsColumns> columns;
  std::size_t read_buffer = CsvReader::kDefaultBufferSize;  // bytes per read
  std::size_t max_record = SIZE_MAX;  // a longer record ends the input (CsvReader::LimitRecord)
  // Records read one by one before their texts are computed (per thread); whole lines go a
  // read buffer at a time.
  std::size_t chunk = 2048;
  // 2: a second thread, for the whole life of the Batch, reads, computes and writes chunks in
  // turn with the first (the output is the same).
  int threads = 1;
};

// Told now and then how far the current input has got.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void Update(std::uint64_t bytes_read, std::uint64_t records) = 0;
};

class Batch {
 public:
  Batch(const BatchOptions& options, ByteSink& out, ByteSink& messages);
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // Converts every record of `source`, named `name` in messages. False when reading failed
  // (after a message with the system's reason; the records read until then are written), when a
  // record was longer than max_record (likewise), or when the header lacks a named column or
  // has it twice (after a message; nothing of the input is written).
  bool Convert(std::string_view name, ByteSource& source, Progress* progress = nullptr);

  // The five texts of one match from six fields, joined by the separator, into `line`
  // (no line end). False, with a message in `line`, when a field is not valid in the encoding.
  bool OddsLine(const std::array<std::string_view, 6>& odds, std::string& line);

  std::uint64_t records() const noexcept { return records_; }
  std::uint64_t bad_records() const noexcept { return bad_records_; }

 private:
  // One record read and not yet written.
  struct Slot {
    Record record;
    bool header = false;
    bool skip = false;                  // a header after the first input's: not written
    bool good = false;                  // its five texts are to be computed
    std::array<const char*, 6> odds{};  // the box texts of its odds fields
    std::array<std::string, 6> converted;  // box texts that differ from their fields' bytes
    HedgeTextBuffers texts;             // the five texts of a good record
  };
  // The records one thread reads, computes and writes together; the two threads' chunks on
  // cache lines apart.
  struct alignas(64) Chunk {
    std::vector<Slot> slots;   // records read one by one
    std::size_t used = 0;
    Lines lines;               // or whole lines taken at once
    bool block = false;        // the chunk is `lines`
    Slot line_slot;            // the record of each of those lines in turn
    std::uint64_t number = 0;  // its place in the input, from 0
    std::uint64_t bytes_read = 0;  // bytes of the input read by the end of it
    // What computing it gave: its output bytes, its messages (each ending where message_ends
    // says), and its records, good and bad.
    std::string out;
    std::string messages;
    std::vector<std::size_t> message_ends;
    std::uint64_t records = 0;
    std::uint64_t bad_records = 0;
  };
  // One input being converted, shared by the threads.
  struct Run;

  // Reads, computes and writes chunks with `chunk` until the input ends.
  void Work(Run& run, Chunk& chunk);
  // Reads the next chunk (the caller holds read_mutex_).
  void ReadChunk(Run& run, Chunk& chunk);
  // Checks and computes a chunk's records into its output and messages (without a lock).
  void Compute(std::string_view name, Chunk& chunk) const;
  // One record of `chunk`: checked, computed and put into the chunk's output.
  void Finish(std::string_view name, Slot& slot, Chunk& chunk) const;
  // Writes a computed chunk and its messages once every chunk before it is written.
  void WriteChunk(Run& run, Chunk& chunk);
  // The second thread: takes part in each Convert until the Batch goes.
  void Helper();
  // Where the chosen columns are under `header` (an empty record when no column is named),
  // into fields_, needed_ and needed_name_; false, after a message, when they cannot be found.
  bool FindColumns(std::string_view name, const Record& header);
  // Checks the record in `slot`, counts it in `chunk`, reports what is wrong into the chunk's
  // messages, and prepares its box texts.
  void Check(std::string_view name, Slot& slot, Chunk& chunk) const;
  // One record, or the header, with what follows it, onto `out`.
  void Put(const Slot& slot, std::string& out) const;
  // What is wrong with `record` (too few fields for the odds counts only when `needs_odds`),
  // for a message "NAME:LINE: ..."; empty when nothing.
  std::string Problem(const Record& record, bool needs_odds, std::uint64_t& line) const;
  // The box texts of the six odds fields of `slot.record` into `slot.odds`.
  void PrepareBoxes(Slot& slot) const;
  // "NAME:LINE: what" and a line end, onto `to`; ChunkMessage keeps it with the chunk,
  // Message writes it at once.
  static void AppendMessage(std::string& to, std::string_view name, std::uint64_t line, std::string_view what);
  static void ChunkMessage(Chunk& chunk, std::string_view name, std::uint64_t line, std::string_view what);
  void Message(std::string_view name, std::uint64_t line, std::string_view what);

  // What the threads only read.
  BatchOptions options_;
  ByteSink& out_;
  ByteSink& messages_;
  std::unique_ptr<FieldCodec> codec_;
  CsvWriter writer_;
  std::array<Chunk, 2> chunks_;  // one per thread
  // What the reading turn (once per input) and the writing turn (once per chunk) change, on a
  // cache line apart from the chunks the threads fill: two threads writing to one line would
  // pass it back and forth.
  alignas(64) bool wrote_header_ = false;
  std::uint64_t records_ = 0;      // counted in the writing turn
  std::uint64_t bad_records_ = 0;
  bool first_input_ = true;
  // With columns chosen: each odds field of the current input (from 0), the fields a record
  // needs, and how a message names the last of them ("field 62 (PSA)").
  std::array<std::size_t, 6> fields_{};
  std::size_t needed_ = 6;
  std::string needed_name_;

  // The turns: reading, and writing (with the messages) in order.
  std::mutex read_mutex_;
  std::mutex write_mutex_;
  std::condition_variable written_;
  // The second thread's work: the run it is given, and how many runs it has been given and
  // has finished.
  std::mutex helper_mutex_;
  std::condition_variable helper_wake_;
  Run* run_ = nullptr;
  std::uint64_t runs_given_ = 0;
  std::uint64_t runs_done_ = 0;
  bool quit_ = false;
  std::thread helper_;
};

}  // namespace quillorn::batch

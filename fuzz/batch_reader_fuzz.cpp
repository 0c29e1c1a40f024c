// quillorn-batch's reader and conversion on any bytes. The first byte chooses the separator
// (comma, semicolon, tab), the encoding (UTF-8 or GBK), how many bytes each read hands over and
// the size of the reader's buffer (so records cross the seams of both), the input's length how
// many records are computed together (on two threads); the rest is the input.
// Each input is converted twice: with the last six fields as the odds, and with six columns
// chosen by number (from 1 to 9, picked from the first byte and the length).
// Demands: no crash, every record out (read back, the output has the input's records in order,
// each with its fields in place and five fields more), the five texts of a good record equal to
// ComputeHedgeTexts of its six odds fields as box texts, five empty fields for a bad one, and a
// message per bad record. Besides, six texts taken from each record's raw bytes, whatever they
// are, give FormatHedgeTexts (the batch's buffer path) the texts of ComputeHedgeTexts.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "batch/batch.h"
#include "batch/codec.h"
#include "batch/csv_reader.h"
#include "fuzz_check.h"
#include "hedge/hedge.h"

namespace {

using namespace quillorn::batch;
using quillorn::fuzz::Require;

// The fields (from 0) of a record's six odds: the chosen columns, or its last six.
std::array<std::size_t, 6> OddsFields(const BatchOptions& options, const Record& record) {
  std::array<std::size_t, 6> fields;
  for (std::size_t i = 0; i < 6; ++i) {
    fields[i] = options.columns ? (*options.columns)[i].number - 1 : record.count() - 6 + i;
  }
  return fields;
}

// Whether a record is good: its quote closed, every byte valid, each odds field there.
bool Good(const BatchOptions& options, const Record& record, const FieldCodec& codec) {
  std::size_t needed = 6;
  if (options.columns) {
    needed = 0;
    for (const OddsColumn& column : *options.columns) needed = std::max(needed, column.number);
  }
  if (record.unterminated_quote != 0 || record.count() < needed) return false;
  for (std::size_t i = 0; i < record.count(); ++i) {
    if (codec.FindInvalid(record.field(i)) != std::string_view::npos) return false;
  }
  return true;
}

// FormatHedgeTexts and ComputeHedgeTexts on six texts from the record's fields as they are
// (each up to its first zero byte), starting at field `from` and going round.
void CheckBufferPath(const Record& record, std::size_t from, const std::string& at) {
  std::array<const char*, 6> odds;
  for (std::size_t i = 0; i < 6; ++i) odds[i] = record.text((from + i) % record.count());
  quillorn::HedgeTextBuffers buffers;
  quillorn::FormatHedgeTexts(odds, buffers);
  const std::array<quillorn::Text, 5> texts = quillorn::ComputeHedgeTexts(odds);
  for (std::size_t k = 0; k < 5; ++k) {
    Require(buffers.view(k) == texts[k].view(),
            at + ": FormatHedgeTexts gives \"" + std::string(buffers.view(k)) + "\" for result " +
                std::to_string(k + 1) + ", ComputeHedgeTexts \"" + std::string(texts[k].view()) + "\"");
  }
}

void Check(const BatchOptions& options, std::string_view input, std::size_t piece) {
  StringSink out;
  StringSink messages;
  Batch batch(options, out, messages);
  MemorySource source(input, piece);
  Require(batch.Convert("fuzz", source), "reading from memory failed");

  const auto codec = MakeCodec(options.encoding);
  MemorySource again_in(input);
  MemorySource out_in(out.text);
  CsvReader in_reader(again_in, options.separator);
  CsvReader out_reader(out_in, options.separator);
  const bool utf8 = options.encoding == Encoding::kUtf8;
  Require((utf8 && in_reader.SkipUtf8Bom()) == (utf8 && out_reader.SkipUtf8Bom()), "byte order mark not kept");

  Record in_record;
  Record out_record;
  std::uint64_t records = 0;
  std::uint64_t bad = 0;
  while (in_reader.Next(in_record)) {
    Require(out_reader.Next(out_record), "record " + std::to_string(records + 1) + " missing from the output");
    if (in_record.blank()) {
      Require(out_record.blank(), "an empty line was not written as one");
      continue;
    }
    ++records;
    const std::string at = (options.columns ? "columns by number, record " : "record ") + std::to_string(records);
    Require(out_record.count() == in_record.count() + 5, at + ": not five fields more");
    CheckBufferPath(in_record, records, at);
    for (std::size_t i = 0; i < in_record.count(); ++i) {
      Require(out_record.field(i) == in_record.field(i), at + ": field " + std::to_string(i + 1) + " changed");
    }
    std::array<std::string, 5> expected;
    if (Good(options, in_record, *codec)) {
      std::array<std::string, 6> boxes;
      std::array<const char*, 6> odds;
      const std::array<std::size_t, 6> fields = OddsFields(options, in_record);
      for (std::size_t i = 0; i < 6; ++i) {
        codec->ToBoxText(in_record.field(fields[i]), boxes[i]);
        odds[i] = boxes[i].c_str();
      }
      const std::array<quillorn::Text, 5> texts = quillorn::ComputeHedgeTexts(odds);
      for (std::size_t k = 0; k < 5; ++k) expected[k] = texts[k].view();
    } else {
      ++bad;
    }
    for (std::size_t k = 0; k < 5; ++k) {
      Require(out_record.field(in_record.count() + k) == expected[k],
              at + ": result " + std::to_string(k + 1) + " is \"" + std::string(out_record.field(in_record.count() + k)) +
                  "\", expected \"" + expected[k] + "\"");
    }
  }
  Require(!out_reader.Next(out_record), "the output has more records than the input");
  Require(batch.records() == records && batch.bad_records() == bad, "records counted wrongly");
  Require(static_cast<std::uint64_t>(std::count(messages.text.begin(), messages.text.end(), '\n')) == bad,
          "not one message per bad record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  BatchOptions options;
  options.separator = ",;\t"[choice % 3];
  options.encoding = (choice / 3) % 2 == 0 ? Encoding::kUtf8 : Encoding::kGbk;
  const std::size_t piece = 1 + (choice / 6) % 8 * 97;
  options.read_buffer = 3 + (choice / 48) % 5 * 61;
  // Records per chunk, from one to enough for the second thread.
  options.chunk = 1 + size % 7 * 100;
  options.threads = 2;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  Check(options, input, piece);
  OddsColumns columns;
  for (std::size_t i = 0; i < 6; ++i) columns[i].number = 1 + (choice + i * (1 + size % 5)) % 9;
  options.columns = columns;
  Check(options, input, piece);
  return 0;
}

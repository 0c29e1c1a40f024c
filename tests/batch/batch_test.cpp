// quillorn-batch's conversion on records in memory: the example table, quoting and line breaks,
// every kind of bad record, the two encodings, and agreement with the click's own path.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "tests/batch/batch_data.h"
#include "hedge/hedge.h"

namespace quillorn::batch {
namespace {

struct Output {
  std::string out;
  std::string messages;
  std::uint64_t records = 0;
  std::uint64_t bad = 0;
};

// `input` through a batch, handed over `piece` bytes at a time.
Output Convert(std::string_view input, BatchOptions options = {}, std::size_t piece = SIZE_MAX) {
  StringSink out;
  StringSink messages;
  Batch batch(options, out, messages);
  MemorySource source(input, piece);
  EXPECT_TRUE(batch.Convert("day.csv", source));
  return {out.text, messages.text, batch.records(), batch.bad_records()};
}

BatchOptions Header() {
  BatchOptions options;
  options.header = true;
  return options;
}

TEST(Batch, ExampleTableInAndOut) {
  const Output run = Convert(ReadData("example.csv"), Header());
  EXPECT_EQ(run.out, ReadData("example.out.csv"));
  EXPECT_EQ(run.messages, "");
  EXPECT_EQ(run.records, 10u);
  EXPECT_EQ(run.bad, 0u);
}

TEST(Batch, SameOutputWhateverTheReadAndChunkSizes) {
  std::string input = ReadData("example.csv") + "\"a\r\nb\",\"\"\"\",1,2,3,4,5,6\r\n";
  const Output whole = Convert(input, Header());
  for (const std::size_t piece : {1u, 2u, 3u, 7u}) {
    EXPECT_EQ(Convert(input, Header(), piece).out, whole.out) << "pieces of " << piece;
  }
  // Many records, computed one chunk at a time, on one thread or two.
  for (int i = 0; i < 100; ++i) input += ReadData("example.csv").substr(ReadData("example.csv").find('\n') + 1);
  const Output many = Convert(input, Header());
  for (const int threads : {1, 2}) {
    for (const std::size_t chunk : {1u, 3u, 300u, 5000u}) {
      BatchOptions options = Header();
      options.chunk = chunk;
      options.threads = threads;
      options.read_buffer = 5;
      EXPECT_EQ(Convert(input, options).out, many.out) << "chunks of " << chunk << ", threads " << threads;
    }
  }
}

TEST(Batch, QuotingAndLineBreaksRoundTrip) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      // Quotes only where needed: a separator, a quote, a CR or an LF in the field.
      {"\"plain\",2.10,3.20,3.50,1.95,3.40,3.60\n",
       "plain,2.10,3.20,3.50,1.95,3.40,3.60,93.1%,92.2%,51.28,31.25,28.57\n"},
      {"\"a,b\",\"say \"\"hi\"\"\",3,3,3,2,4,4\n",
       "\"a,b\",\"say \"\"hi\"\"\",3,3,3,2,4,4,100%,100%,50,33.33,33.33\n"},
      {"\"two\nlines\",\"cr\r\nlf\",3,3,3,2,4,4\n",
       "\"two\nlines\",\"cr\r\nlf\",3,3,3,2,4,4,100%,100%,50,33.33,33.33\n"},
      // CRLF ends a record like LF; the output ends records with LF. No line end at the end.
      {"x,3,3,3,2,4,4\r\ny,3,3,3,2,4,4", "x,3,3,3,2,4,4,100%,100%,50,33.33,33.33\ny,3,3,3,2,4,4,100%,100%,50,33.33,33.33\n"},
      // A quoted odds field reads its content: "2,5" is 2 as in a box.
      {"\"2,5\",\"2,5\",\"2,5\",2,2,2\n", "\"2,5\",\"2,5\",\"2,5\",2,2,2,66.7%,66.7%,50,50,50\n"},
      // An empty line stays an empty line; a lone CR is part of its field.
      {"\n3,3,3,2,4,4\n", "\n3,3,3,2,4,4,100%,100%,50,33.33,33.33\n"},
      {"a\rb,3,3,3,2,4,4\n", "\"a\rb\",3,3,3,2,4,4,100%,100%,50,33.33,33.33\n"},
      // Text after a closing quote is kept; a quote inside an unquoted field is plain text.
      {"\"ab\"cd,x\"y,3,3,3,2,4,4\n", "abcd,\"x\"\"y\",3,3,3,2,4,4,100%,100%,50,33.33,33.33\n"},
      // Regression (found by fuzzing): a first field that begins with a byte order mark stays
      // quoted, or at the start of the output it would be read back as the file's own mark.
      {"\"\xEF\xBB\xBF" "a\",3,3,3,2,4,4\n", "\"\xEF\xBB\xBF" "a\",3,3,3,2,4,4,100%,100%,50,33.33,33.33\n"},
  };
  for (const Case& c : cases) {
    const Output run = Convert(c.in);
    EXPECT_EQ(run.out, c.out) << c.in;
    EXPECT_EQ(run.messages, "") << c.in;
    // Read back, the output gives its records again, each with its five texts once more.
    const Output again = Convert(run.out);
    EXPECT_EQ(again.bad, 0u) << c.in;
  }
}

TEST(Batch, SeparatorsTabAndSemicolon) {
  BatchOptions tab;
  tab.separator = '\t';
  EXPECT_EQ(Convert("a,b\t3\t3\t3\t2\t4\t4\n", tab).out, "a,b\t3\t3\t3\t2\t4\t4\t100%\t100%\t50\t33.33\t33.33\n");
  BatchOptions semicolon;
  semicolon.separator = ';';
  EXPECT_EQ(Convert("\"a;b\";2,5;3;3;2;4;4\n", semicolon).out,
            "\"a;b\";2,5;3;3;2;4;4;85.7%;100%;50;33.33;33.33\n");
}

TEST(Batch, BadRecordsAreReportedAndWrittenThrough) {
  struct Case {
    const char* in;
    const char* out;
    const char* messages;
  };
  const Case cases[] = {
      {"ok,3,3,3,2,4,4\nshort,1,2\nok,3,3,3,2,4,4\n",
       "ok,3,3,3,2,4,4,100%,100%,50,33.33,33.33\nshort,1,2,,,,,\nok,3,3,3,2,4,4,100%,100%,50,33.33,33.33\n",
       "day.csv:2: 3 fields, but the six odds need at least 6\n"},
      {"one\n", "one,,,,,\n", "day.csv:1: 1 field, but the six odds need at least 6\n"},
      {"3,3,3,2,4\n", "3,3,3,2,4,,,,,\n", "day.csv:1: 5 fields, but the six odds need at least 6\n"},
      // A quote never closed ends its record with its line; the records after it are kept.
      {"ok,3,3,3,2,4,4\n\"open,1,2,3,4,5,6\r\nnext,1,2,3,4,5,6\n",
       "ok,3,3,3,2,4,4,100%,100%,50,33.33,33.33\n\"open,1,2,3,4,5,6\",,,,,\n"
       "next,1,2,3,4,5,6,54.5%,162.2%,25,50,33.33\n",
       "day.csv:2: the quote opened on this line is never closed\n"},
      {"\"a\"\"b\nx,3,3,3,2,4,4\n", "\"a\"\"\"\"b\",,,,,\nx,3,3,3,2,4,4,100%,100%,50,33.33,33.33\n",
       "day.csv:1: the quote opened on this line is never closed\n"},
      {"x,\xFF,3,3,2,4,4\n", "x,\xFF,3,3,2,4,4,,,,,\n", "day.csv:1: field 2: byte 0xFF is not valid UTF-8\n"},
      // The line of a bad byte counts the line breaks inside quotes before it.
      {"\"a\nb\",x\xC3,3,3,2,4,4\n", "\"a\nb\",x\xC3,3,3,2,4,4,,,,,\n",
       "day.csv:2: field 2: byte 0xC3 is not valid UTF-8\n"},
      {"\xC0\xAF,3,3,3,2,4,4\n", "\xC0\xAF,3,3,3,2,4,4,,,,,\n", "day.csv:1: field 1: byte 0xC0 is not valid UTF-8\n"},
      {"\xED\xA0\x80,3,3,3,2,4,4\n", "\xED\xA0\x80,3,3,3,2,4,4,,,,,\n",
       "day.csv:1: field 1: byte 0xED is not valid UTF-8\n"},
  };
  for (const Case& c : cases) {
    const Output run = Convert(c.in);
    EXPECT_EQ(run.out, c.out) << c.in;
    EXPECT_EQ(run.messages, c.messages) << c.in;
    EXPECT_EQ(run.bad, 1u) << c.in;
  }
}

TEST(Batch, BadCodePage936Bytes) {
  BatchOptions gbk;
  gbk.encoding = Encoding::kGbk;
  struct Case {
    const char* in;
    const char* messages;
  };
  const Case cases[] = {
      {"\xB1\xC8,3,3,3,2,4,\x81\n", "day.csv:1: field 7: byte 0x81 is not valid GBK\n"},
      {"\x81\x20,3,3,3,2,4,4\n", "day.csv:1: field 1: byte 0x81 is not valid GBK\n"},
      {"\xFF,3,3,3,2,4,4\n", "day.csv:1: field 1: byte 0xFF is not valid GBK\n"},
      {"\xB1\xC8,3,3,3,2,4,4\n", ""},
  };
  for (const Case& c : cases) {
    const Output run = Convert(c.in, gbk);
    EXPECT_EQ(run.messages, c.messages) << c.in;
    EXPECT_EQ(run.bad, *c.messages ? 1u : 0u) << c.in;
  }
}

TEST(Batch, Utf8AndGbkFilesGiveTheSameResults) {
  BatchOptions gbk = Header();
  gbk.encoding = Encoding::kGbk;
  const Output from_gbk = Convert(ReadData("example-gbk.csv"), gbk);
  EXPECT_EQ(from_gbk.messages, "");
  // The GBK output is the UTF-8 output character for character (example-gbk.out.csv is
  // example.out.csv through iconv -t gbk).
  EXPECT_EQ(from_gbk.out, ReadData("example-gbk.out.csv"));
}

TEST(Batch, ByteOrderMarkKeptOnce) {
  StringSink out;
  StringSink messages;
  Batch batch(Header(), out, messages);
  MemorySource first("\xEF\xBB\xBFname,a,b,c,d,e,f\nx,3,3,3,2,4,4\n", 2);
  MemorySource second("\xEF\xBB\xBFname,a,b,c,d,e,f\ny,3,3,3,2,4,4\n");
  ASSERT_TRUE(batch.Convert("one.csv", first));
  ASSERT_TRUE(batch.Convert("two.csv", second));
  EXPECT_EQ(out.text,
            "\xEF\xBB\xBFname,a,b,c,d,e,f,返还概率1,返还概率2,结果1,结果2,结果3\n"
            "x,3,3,3,2,4,4,100%,100%,50,33.33,33.33\ny,3,3,3,2,4,4,100%,100%,50,33.33,33.33\n");
}

TEST(Batch, FieldsReachTheCalculationAsBoxTexts) {
  // Full-width digits, characters code page 936 lacks ('?', so "2😀5" reads 2), a zero byte
  // (a space, so "2\0" "5" reads 2), a byte order mark inside a field ('?').
  const std::string input = std::string("x,２．５,2😀5,2") + '\0' + "5,\xEF\xBB\xBF" "4,1,1\n";
  const Output run = Convert(input);
  const std::array<const char*, 6> boxes = {"\xA3\xB2\xA3\xAE\xA3\xB5", "2?5", "2 5", "?4", "1", "1"};
  const std::array<Text, 5> texts = ComputeHedgeTexts(boxes);
  std::string expected = input.substr(0, input.size() - 1);
  for (const Text& t : texts) expected += "," + std::string(t.view());
  EXPECT_EQ(run.out, expected + "\n");
  EXPECT_EQ(run.messages, "");
}

// "12.34" for 1234.
std::string Odds(int hundredths) {
  std::string text = std::to_string(hundredths / 100) + ".";
  text += static_cast<char>('0' + hundredths / 10 % 10);
  text += static_cast<char>('0' + hundredths % 10);
  return text;
}

TEST(Batch, AgreesWithTheClickOnTheReferenceInputs) {
  std::vector<std::array<std::string, 6>> rows;
  for (int h = 101; h <= 10000; ++h) rows.push_back({"2", Odds(h), Odds(h), Odds(h), "3", "4"});
  std::mt19937 random(20261211);
  std::uniform_int_distribution<int> hundredths(101, 3000);
  for (int i = 0; i < 5000; ++i) {
    std::array<std::string, 6> row;
    for (std::string& o : row) o = Odds(hundredths(random));
    rows.push_back(row);
  }
  std::string input;
  std::string expected;
  for (const auto& row : rows) {
    std::string line = "m";
    for (const std::string& o : row) line += "," + o;
    input += line + "\n";
    const std::array<Text, 5> texts = ComputeHedgeTexts(
        {row[0].c_str(), row[1].c_str(), row[2].c_str(), row[3].c_str(), row[4].c_str(), row[5].c_str()});
    for (const Text& t : texts) line += "," + std::string(t.view());
    expected += line + "\n";
  }
  const Output run = Convert(input);
  EXPECT_EQ(run.records, rows.size());
  EXPECT_EQ(run.bad, 0u);
  EXPECT_TRUE(run.out == expected) << "the batch and ComputeHedgeTexts differ";
}

// Records of every kind in random order: good ones, the long way (quotes, line breaks in
// quotes, CRLF, a lone CR), bad ones (too few fields, bytes not UTF-8), empty lines.
std::string MixedRecords(int count, unsigned seed) {
  static const char* const kKinds[] = {
      "m,2.10,3.20,3.50,1.95,3.40,3.60\n",
      "m,12.89,18.90,6.80,5.96,9.25,25.32\r\n",
      "\"a,\"\"b\"\"\",2.5,3.4,2.6276141592332265,800,32,64\n",
      "\"two\nlines\",0,-0,2,1,-2,-2\n",
      "x\ry,1e300,1e300,1e300,1e308,1e308,1e308\n",
      "too,few,fields\n",
      "m,2,3,\xFF,4,5,6\n",
      "\n",
      "m,\xEF\xBC\x92,3,3,2,4,4\n",
  };
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> kind(0, std::size(kKinds) - 1);
  std::uniform_int_distribution<int> hundredths(101, 3000);
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i % 3 == 0) {
      text += "r" + std::to_string(i);
      for (int k = 0; k < 6; ++k) text += "," + Odds(hundredths(random));
      text += "\n";
    } else {
      text += kKinds[kind(random)];
    }
  }
  return text;
}

TEST(Batch, TwoThreadsWriteTheSameBytesAsOne) {
  // Two inputs through one batch, so the second thread serves more than one of them.
  const std::string first = MixedRecords(20000, 1);
  const std::string second = MixedRecords(7000, 2);
  const auto run = [&](int threads, std::size_t chunk, std::size_t read_buffer) {
    StringSink out;
    StringSink messages;
    BatchOptions options;
    options.threads = threads;
    options.chunk = chunk;
    options.read_buffer = read_buffer;
    Batch batch(options, out, messages);
    MemorySource a(first);
    MemorySource b(second, 1000);
    EXPECT_TRUE(batch.Convert("first.csv", a));
    EXPECT_TRUE(batch.Convert("second.csv", b));
    return std::array<std::string, 2>{out.text, messages.text};
  };
  const std::array<std::string, 2> one = run(1, 2048, 1 << 18);
  EXPECT_NE(one[1], "");  // the bad records' messages, in order
  for (const std::size_t chunk : {1u, 7u, 256u, 2048u}) {
    for (const std::size_t read_buffer : {64u, 1u << 18}) {
      const std::array<std::string, 2> two = run(2, chunk, read_buffer);
      EXPECT_TRUE(two[0] == one[0]) << "output differs: chunks of " << chunk << ", buffer " << read_buffer;
      EXPECT_EQ(two[1], one[1]) << "chunks of " << chunk << ", buffer " << read_buffer;
    }
  }
}

// Lines taken many at once and records read one by one, in turns: every message still names
// its own line, on one thread or two, whatever the read size.
TEST(Batch, MessagesNameTheirLinesAcrossChunks) {
  std::string input;
  std::string expected;
  std::uint64_t line = 1;
  for (int i = 1; i <= 20000; ++i) {
    if (i % 997 == 0) {
      input += "bad" + std::to_string(i) + "\n";
      expected += "day.csv:" + std::to_string(line) + ": 1 field, but the six odds need at least 6\n";
    } else if (i % 1009 == 0) {
      input += "\"two\nlines\",2,3,4,2,3,4\n";  // one record on two lines
      ++line;
    } else {
      input += "r" + std::to_string(i) + ",2,3,4,2,3,4\n";
    }
    ++line;
  }
  for (const int threads : {1, 2}) {
    for (const std::size_t read_buffer : {64u, 5000u, 1u << 18}) {
      BatchOptions options;
      options.threads = threads;
      options.read_buffer = read_buffer;
      const Output run = Convert(input, options, 3000);
      EXPECT_EQ(run.messages, expected) << "threads " << threads << ", buffer " << read_buffer;
      EXPECT_EQ(run.records, 20000u);
      EXPECT_EQ(run.bad, 20u);
    }
  }
}

// After a quote never closed, the rest of the input is read again from a buffer as large as it
// (the doubled quote further on kept the quote open): lines taken from there, up to that quote,
// leave more bytes behind than a buffer of the size asked for holds.
TEST(Batch, LinesAfterAQuoteNeverClosed) {
  std::string plain;
  for (int i = 0; i < 200; ++i) plain += "r" + std::to_string(i) + ",2,3,4,2,3,4\n";
  const std::string input = "m,2,3,4,2,3,4\n\"open,1,2,3,4,5,6\n" + plain + plain + "m\"\"x,2,3,4,2,3,4\n" + plain;
  BatchOptions large;
  const Output expected = Convert(input, large);
  EXPECT_EQ(expected.messages, "day.csv:2: the quote opened on this line is never closed\n");
  for (const int threads : {1, 2}) {
    BatchOptions small;
    small.read_buffer = 64;
    small.threads = threads;
    const Output run = Convert(input, small);
    EXPECT_TRUE(run.out == expected.out) << "threads " << threads;
    EXPECT_EQ(run.messages, expected.messages);
  }
}

// With a limit on a record's length (the page's worker has bounded memory), a record that grows
// past it ends the input with a message; the records before it are written as without a limit,
// and a record under the limit is converted as usual.
TEST(Batch, RecordLongerThanTheLimitEndsTheInput) {
  constexpr std::size_t kLimit = 1 << 20;
  const std::string before = "m,2,3,4,2,3,4\n\"q\",2.10,3.20,3.50,1.95,3.40,3.60\n";
  std::string cr_alone;
  while (cr_alone.size() < 3 * kLimit) cr_alone += "r,2,3,4,2,3,4\r";
  const std::string after = "\nlast,2,3,4,2,3,4\n";
  struct Case {
    const char* what;
    std::string input;
    std::uint64_t line;  // where the long record begins
  };
  const Case cases[] = {
      {"a quote never closed", before + "\"open,1,2,3,4,5,6\n" + std::string(3 * kLimit, 'x') + after, 3},
      {"line ends of CR alone", before + cr_alone + after, 3},
      {"a quoted field closed only past the limit",
       before + "x,\"" + std::string(kLimit + 10, 'y') + "\",2,3,4,2,3,4\n" + after, 3},
      {"the first record", cr_alone, 1},
  };
  for (const Case& c : cases) {
    for (const int threads : {1, 2}) {
      SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
      StringSink out;
      StringSink messages;
      BatchOptions options;
      options.threads = threads;
      options.read_buffer = 4096;
      options.max_record = kLimit;
      Batch batch(options, out, messages);
      MemorySource source(c.input);
      EXPECT_FALSE(batch.Convert("day.csv", source));
      const std::string kept = c.line == 1 ? "" : Convert(before).out;
      EXPECT_TRUE(out.text == kept) << out.text.size() << " bytes";
      EXPECT_EQ(messages.text, "day.csv:" + std::to_string(c.line) +
                                   ": a record of more than 1 MB begins on this line (a quote never closed, "
                                   "or line ends of CR alone?); the rest of the input is not read\n");
      EXPECT_EQ(batch.records(), c.line - 1);
    }
  }
  // Just under the limit: converted as without one.
  const std::string long_field = before + "x,\"" + std::string(kLimit - 5000, 'y') + "\",2,3,4,2,3,4\n" + after;
  BatchOptions options;
  options.read_buffer = 4096;
  options.max_record = kLimit;
  const Output run = Convert(long_field, options);
  EXPECT_TRUE(run.out == Convert(long_field).out);
  EXPECT_EQ(run.records, 4u);
}

// The bytes of a string up to `fail_at`, in pieces of `piece`; then a read error.
class FailingSource final : public ByteSource {
 public:
  FailingSource(std::string_view bytes, std::size_t fail_at, std::size_t piece)
      : bytes_(bytes.substr(0, fail_at)), piece_(piece) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::min({capacity, piece_, bytes_.size()});
    if (n == 0) error_ = "Input/output error";
    bytes_.copy(buffer, n);
    bytes_.remove_prefix(n);
    return n;
  }
  const std::string& error() const override { return error_; }

 private:
  std::string_view bytes_;
  std::size_t piece_;
  std::string error_;
};

// A read that fails part way: the records read whole before it are written, then the message;
// a record the failure cut short is not (its last field might be "1" of "15.00").
TEST(Batch, ReadFailingPartWay) {
  // Records of lines 1, 2, 3-4 and 5, ending at bytes 14, 32, 49 and 63.
  const std::string input = "m,2,3,4,2,3,4\nn,2,3,4,2,3,15.00\n\"o\n\",2,3,4,2,3,4\np,2,3,4,2,3,4\n";
  struct Case {
    std::size_t fail_at;
    std::size_t whole;     // the bytes of the records read whole before the failure
    std::uint64_t records;
    std::uint64_t line;    // the line the message names: that of the last record read
  };
  const Case cases[] = {
      {14, 14, 1, 1},  // at a line end
      {27, 14, 1, 1},  // "15.00" cut to "1"
      {31, 14, 1, 1},  // all but the line end
      {32, 32, 2, 2},
      {36, 32, 2, 2},  // inside a quoted field of two lines
      {62, 49, 3, 3},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, SIZE_MAX}) {
      for (const int threads : {1, 2}) {
        SCOPED_TRACE("fails at " + std::to_string(c.fail_at) + ", pieces of " + std::to_string(piece) +
                     ", threads " + std::to_string(threads));
        StringSink out;
        StringSink messages;
        BatchOptions options;
        options.threads = threads;
        options.read_buffer = 8;
        Batch batch(options, out, messages);
        FailingSource source(input, c.fail_at, piece);
        EXPECT_FALSE(batch.Convert("day.csv", source));
        EXPECT_EQ(out.text, Convert(input.substr(0, c.whole)).out);
        EXPECT_EQ(batch.records(), c.records);
        EXPECT_EQ(messages.text, "day.csv:" + std::to_string(c.line) + ": cannot be read: Input/output error\n");
      }
    }
  }
}

// What a sink is handed, write by write.
struct Writes final : ByteSink {
  void Write(std::string_view bytes) override { each.emplace_back(bytes); }
  std::vector<std::string> each;
};

// The page lists each write of the messages as one message, and a terminal gets each line whole:
// a message is one write, also when a chunk holds several.
TEST(Batch, EachMessageIsOneWrite) {
  const std::string input = "m,2,3,4,2,3,4\nbad\nalso bad\nm,2,3,4,2,3,4\n\"q\",1\n";
  for (const int threads : {1, 2}) {
    StringSink out;
    Writes messages;
    BatchOptions options;
    options.threads = threads;
    Batch batch(options, out, messages);
    MemorySource source(input);
    EXPECT_TRUE(batch.Convert("day.csv", source));
    EXPECT_EQ(messages.each, (std::vector<std::string>{"day.csv:2: 1 field, but the six odds need at least 6\n",
                                                       "day.csv:3: 1 field, but the six odds need at least 6\n",
                                                       "day.csv:5: 2 fields, but the six odds need at least 6\n"}))
        << "threads " << threads;
  }
}

// Progress never counts more records than the bytes it reports hold, whichever way the chunk
// that crosses a report was read: lines at once, records one by one, or to the end of the input.
TEST(Batch, ProgressBytesCoverTheRecordsCounted) {
  struct Reports final : Progress {
    void Update(std::uint64_t bytes_read, std::uint64_t records) override { each.emplace_back(bytes_read, records); }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> each;
  };
  std::string mixed = "m,2,3,4,2,3,4\n";
  for (int i = 0; i < 9000; ++i) mixed += i % 3 == 0 ? "\"q\",2,3,4,2,3,4\n" : "r,2,3,4,2,3,4\n";
  std::string quoted_to_the_end = "m,2,3,4,2,3,4\n";
  for (int i = 0; i < 100; ++i) quoted_to_the_end += "p,2,3,4,2,3,4\n";
  for (int i = 0; i < 4048; ++i) quoted_to_the_end += "\"q\",2,3,4,2,3,4\n";
  for (const std::string& input : {mixed, quoted_to_the_end}) {
    // Where each record ends: every record is one line.
    std::vector<std::uint64_t> ends;
    for (std::size_t at = input.find('\n'); at != std::string::npos; at = input.find('\n', at + 1)) ends.push_back(at + 1);
    for (const int threads : {1, 2}) {
      for (const std::size_t read_buffer : {4096u, 1u << 18}) {
        SCOPED_TRACE(std::to_string(ends.size()) + " records, threads " + std::to_string(threads) + ", buffer " +
                     std::to_string(read_buffer));
        StringSink out;
        StringSink messages;
        BatchOptions options;
        options.threads = threads;
        options.read_buffer = read_buffer;
        Batch batch(options, out, messages);
        MemorySource source(input);
        Reports progress;
        EXPECT_TRUE(batch.Convert("day.csv", source, &progress));
        ASSERT_EQ(progress.each.size(), ends.size() / 4096);
        for (const auto& [bytes, records] : progress.each) {
          EXPECT_GE(bytes, ends[records - 1]) << records << " records";
          EXPECT_LE(bytes, input.size());
        }
      }
    }
  }
}

TEST(Batch, OneMatch) {
  StringSink out;
  StringSink messages;
  Batch batch({}, out, messages);
  std::string line;
  EXPECT_TRUE(batch.OddsLine({"2.10", "3.20", "3.50", "1.95", "3.40", "3.60"}, line));
  EXPECT_EQ(line, "93.1%,92.2%,51.28,31.25,28.57");
  EXPECT_FALSE(batch.OddsLine({"2.10", "3.20", "3.50", "1.95", "3.40", "\xFF"}, line));
  EXPECT_EQ(line, "odds 6: byte 0xFF is not valid UTF-8");
}

}  // namespace
}  // namespace quillorn::batch

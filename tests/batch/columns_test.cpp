// quillorn-batch with the six odds columns chosen: the list of --columns, a season file by name
// and by number against the same matches in the last-six form, names in both encodings, a header
// that lacks a name or has it twice, records without a chosen column, and the command line.
#include "batch/columns.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "tests/batch/batch_data.h"
#include "batch/options.h"

namespace quillorn::batch {
namespace {

OddsColumns Columns(std::string_view list) {
  OddsColumns columns;
  std::string error;
  EXPECT_TRUE(ParseOddsColumns(list, columns, error)) << list << ": " << error;
  return columns;
}

BatchOptions Chosen(std::string_view list, bool header = true) {
  BatchOptions options;
  options.header = header;
  options.columns = Columns(list);
  return options;
}

struct Output {
  bool ok = false;
  std::string out;
  std::string messages;
  std::uint64_t records = 0;
  std::uint64_t bad = 0;
};

Output ConvertWith(std::string_view input, const BatchOptions& options) {
  StringSink out;
  StringSink messages;
  Batch batch(options, out, messages);
  MemorySource source(input);
  const bool ok = batch.Convert("day.csv", source);
  return {ok, out.text, messages.text, batch.records(), batch.bad_records()};
}

std::vector<std::vector<std::string>> Records(std::string_view csv) {
  MemorySource source(csv);
  CsvReader reader(source, ',');
  std::vector<std::vector<std::string>> records;
  Record record;
  while (reader.Next(record)) {
    records.emplace_back();
    for (std::size_t i = 0; i < record.count(); ++i) records.back().emplace_back(record.field(i));
  }
  return records;
}

TEST(Columns, TheListOfSix) {
  struct Case {
    const char* list;
    std::vector<std::string> columns;  // "#7" for field 7, else a name; empty: an error
    const char* error;
  };
  const Case cases[] = {
      {"B365H,B365D,B365A,PSH,PSD,PSA", {"B365H", "B365D", "B365A", "PSH", "PSD", "PSA"}, ""},
      {"25,26,27,34,35,36", {"#25", "#26", "#27", "#34", "#35", "#36"}, ""},
      // Digits alone are a number, leading zeros too; a quoted name may hold a comma.
      {"007,B365D,\"Home, 1\",34,x1,1x", {"#7", "B365D", "Home, 1", "#34", "x1", "1x"}, ""},
      {"1,2,3", {}, "3 columns, but the six odds need exactly 6"},
      {"1,2,3,4,5,6,", {}, "7 columns, but the six odds need exactly 6"},
      {"", {}, "0 columns, but the six odds need exactly 6"},
      {"B365H", {}, "1 column, but the six odds need exactly 6"},
      {"1,,3,4,5,6", {}, "column 2 of the list is empty"},
      {"1,2,3,4,5,\"\"", {}, "column 6 of the list is empty"},
      {"0,1,2,3,4,5", {}, "\"0\": field numbers count from 1"},
      {"1,2,3,4,5,99999999999999999999999",
       {},
       "\"99999999999999999999999\": no record has that many fields"},
      {"\"a,b,c,d,e,f", {}, "a quote is never closed"},
      {"a,b,c\nd,e,f", {}, "the list holds a line break outside quotes"},
  };
  for (const Case& c : cases) {
    OddsColumns columns;
    std::string error;
    const bool ok = ParseOddsColumns(c.list, columns, error);
    EXPECT_EQ(ok, !c.columns.empty()) << c.list;
    EXPECT_EQ(error, c.error) << c.list;
    if (!ok) continue;
    for (std::size_t i = 0; i < 6; ++i) {
      const std::string got =
          columns[i].number != 0 ? "#" + std::to_string(columns[i].number) : columns[i].name;
      EXPECT_EQ(got, c.columns[i]) << c.list << ", column " << i + 1;
    }
  }
}

TEST(Columns, SeasonFileByNameAndByNumberAsTheLastSixFormByHand) {
  // 62 columns, eight bookmakers' 1-X-2 odds; group 1 the first bookmaker's, group 2 the fourth's.
  const std::string season = ReadData("season.csv");
  const Output by_name = ConvertWith(season, Chosen("B365H,B365D,B365A,PSH,PSD,PSA"));
  EXPECT_TRUE(by_name.ok);
  EXPECT_EQ(by_name.messages, "");
  EXPECT_EQ(by_name.records, 8u);
  EXPECT_EQ(by_name.bad, 0u);
  EXPECT_EQ(by_name.out, ReadData("season.out.csv"));
  for (const char* list : {"25,26,27,34,35,36", "B365H,26,B365A,34,PSD,36"}) {
    EXPECT_EQ(ConvertWith(season, Chosen(list)).out, by_name.out) << list;
  }
  // Small reads, small chunks and two threads: the header is found all the same.
  BatchOptions pieces = Chosen("B365H,B365D,B365A,PSH,PSD,PSA");
  pieces.read_buffer = 5;
  pieces.chunk = 3;
  pieces.threads = 2;
  EXPECT_EQ(ConvertWith(season, pieces).out, by_name.out);

  // Every field in place, five more; those five are the texts of the same matches with the six
  // odds typed by hand as the last six fields.
  const auto in = Records(season);
  const auto out = Records(by_name.out);
  BatchOptions header;
  header.header = true;
  const Output by_hand = ConvertWith(ReadData("season-last-six.csv"), header);
  EXPECT_EQ(by_hand.messages, "");
  // The typed file's odds are its fields 4 to 9, and its last six.
  EXPECT_EQ(ConvertWith(ReadData("season-last-six.csv"), Chosen("4,5,6,7,8,9")).out, by_hand.out);
  const auto last_six = Records(by_hand.out);
  ASSERT_EQ(in.size(), 9u);
  ASSERT_EQ(out.size(), in.size());
  ASSERT_EQ(last_six.size(), in.size());
  for (std::size_t r = 0; r < in.size(); ++r) {
    ASSERT_EQ(in[r].size(), 62u) << "record " << r;
    ASSERT_EQ(out[r].size(), 67u) << "record " << r;
    EXPECT_EQ(std::vector<std::string>(out[r].begin(), out[r].begin() + 62), in[r])
        << "record " << r;
    EXPECT_EQ(std::vector<std::string>(out[r].begin() + 62, out[r].end()),
              std::vector<std::string>(last_six[r].end() - 5, last_six[r].end()))
        << "record " << r;
  }
  EXPECT_EQ(out[2][3], "Kingsmere, Upper");
}

TEST(Columns, NamesInBothEncodings) {
  // Names come as UTF-8; in a GBK file they are matched in code page 936.
  const char* const names = "概率1,概率2,概率3,概率4,概率5,概率6";
  EXPECT_EQ(ConvertWith(ReadData("example.csv"), Chosen(names)).out, ReadData("example.out.csv"));
  BatchOptions gbk = Chosen(names);
  gbk.encoding = Encoding::kGbk;
  const Output from_gbk = ConvertWith(ReadData("example-gbk.csv"), gbk);
  EXPECT_EQ(from_gbk.messages, "");
  EXPECT_EQ(from_gbk.out, ReadData("example-gbk.out.csv"));
  // A character code page 936 lacks is in no GBK header, not even one with a '?' in its place.
  BatchOptions emoji = Chosen("a?,b,c,d,e,f😀");
  emoji.encoding = Encoding::kGbk;
  const Output missing = ConvertWith("a?,b,c,d,e,f?\n", emoji);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.messages, "day.csv:1: --columns: the header has no column named \"f😀\"\n");
}

TEST(Columns, HeaderNamesMatchExactlyAfterItsQuotes) {
  const Output run = ConvertWith("\"a,1\",\"say \"\"b\"\"\",c,d,e,f,x\n3,3,3,2,4,4,m\n",
                                 Chosen("\"a,1\",say \"b\",c,d,e,f"));
  EXPECT_EQ(run.out,
            "\"a,1\",\"say \"\"b\"\"\",c,d,e,f,x,返还概率1,返还概率2,结果1,结果2,结果3\n"
            "3,3,3,2,4,4,m,100%,100%,50,33.33,33.33\n");
  EXPECT_EQ(run.messages, "");
  // A file's byte order mark is not part of its first column's name.
  const Output bom = ConvertWith(
      "\xEF\xBB\xBF"
      "Div,x,y\n3,2,4\n",
      Chosen("Div,Div,Div,x,y,y"));
  EXPECT_EQ(bom.out,
            "\xEF\xBB\xBF"
            "Div,x,y,返还概率1,返还概率2,结果1,结果2,结果3\n3,2,4,100%,100%,50,33.33,33.33\n");
  EXPECT_EQ(bom.messages, "");
}

TEST(Columns, AHeaderWithoutANameOrWithItTwiceLeavesItsInputOut) {
  struct Case {
    const char* in;
    const char* list;
    const char* messages;
  };
  const Case cases[] = {
      {"a,b,c,d,e\n1,2,3,4,5\n", "a,b,c,d,e,PSX",
       "day.csv:1: --columns: the header has no column named \"PSX\"\n"},
      // Case and spaces count.
      {"A,b,c,d,e,f\n1,2,3,4,5,6\n", "a,b,c,d,e,f",
       "day.csv:1: --columns: the header has no column named \"a\"\n"},
      {"a, b,c,d,e,f\n1,2,3,4,5,6\n", "a,b,c,d,e,f",
       "day.csv:1: --columns: the header has no column named \"b\"\n"},
      {"a,b,c,d,e,f,b\n1,2,3,4,5,6,7\n", "a,b,c,d,e,f",
       "day.csv:1: --columns: \"b\" names both column 2 and column 7 of the header\n"},
      // An empty first line is a header without names.
      {"\na,b,c,d,e,f\n", "a,b,c,d,e,f",
       "day.csv:1: --columns: the header has no column named \"a\"\n"},
  };
  for (const Case& c : cases) {
    const Output run = ConvertWith(c.in, Chosen(c.list));
    EXPECT_FALSE(run.ok) << c.in;
    EXPECT_EQ(run.out, "") << c.in;
    EXPECT_EQ(run.messages, c.messages) << c.in;
    EXPECT_EQ(run.records, 0u) << c.in;
  }
  const Output no_header = ConvertWith("1,2,3,4,5,6\n", Chosen("a,2,3,4,5,6", false));
  EXPECT_FALSE(no_header.ok);
  EXPECT_EQ(no_header.out, "");
  EXPECT_EQ(no_header.messages,
            "day.csv:1: --columns: \"a\" is a name, but the input has no header\n");
}

TEST(Columns, EachInputFindsTheNamesInItsOwnHeader) {
  StringSink out;
  StringSink messages;
  Batch batch(Chosen("a,b,c,d,e,f"), out, messages);
  MemorySource first("n,a,b,c,d,e,f\nx,3,3,3,2,4,4\n");
  MemorySource wrong("n,a,b\ny,1,2\n");
  MemorySource reordered("d,e,f,n,a,b,c\n2,4,4,z,3,3,3\n");
  EXPECT_TRUE(batch.Convert("one.csv", first));
  EXPECT_FALSE(batch.Convert("two.csv", wrong));
  EXPECT_TRUE(batch.Convert("three.csv", reordered));
  EXPECT_EQ(out.text,
            "n,a,b,c,d,e,f,返还概率1,返还概率2,结果1,结果2,结果3\n"
            "x,3,3,3,2,4,4,100%,100%,50,33.33,33.33\n"
            "2,4,4,z,3,3,3,100%,100%,50,33.33,33.33\n");
  EXPECT_EQ(messages.text, "two.csv:1: --columns: the header has no column named \"c\"\n");
  EXPECT_EQ(batch.records(), 2u);
  EXPECT_EQ(batch.bad_records(), 0u);
}

TEST(Columns, RecordsWithoutAChosenColumnAreBad) {
  struct Case {
    const char* in;
    const char* list;
    bool header;
    const char* out;
    const char* messages;
    std::uint64_t bad;
  };
  const Case cases[] = {
      // Fields after the odds stay in place; the texts come after the last field.
      {"a,2.10,3.20,3.50,1.95,3.40,3.60,x\n", "2,3,4,5,6,7", false,
       "a,2.10,3.20,3.50,1.95,3.40,3.60,x,93.1%,92.2%,51.28,31.25,28.57\n", "", 0},
      // Fewer than six fields are enough when they hold every chosen column.
      {"3,2\n", "1,1,1,2,2,2", false, "3,2,100%,66.7%,50,33.33,33.33\n", "", 0},
      {"x,1,2,3,4,5\n", "2,3,4,5,6,7", false, "x,1,2,3,4,5,,,,,\n",
       "day.csv:1: 6 fields, but --columns needs field 7\n", 1},
      {"one\n", "1,2,3,4,5,6", false, "one,,,,,\n",
       "day.csv:1: 1 field, but --columns needs field 6\n", 1},
      // The message names the last field needed, by its name where it was named.
      {"n,f,a,b,c,d,e\nok,4,3,3,3,2,4\nshort,1,2\n", "a,b,c,d,e,f", true,
       "n,f,a,b,c,d,e,返还概率1,返还概率2,结果1,结果2,结果3\nok,4,3,3,3,2,4,100%,100%,50,33.33,33."
       "33\nshort,1,2,,,,,\n",
       "day.csv:3: 3 fields, but --columns needs field 7 (e)\n", 1},
      {"n,a,b,c,d,e,f\n\"two\nlines\",1\n", "a,b,c,d,e,7", true,
       "n,a,b,c,d,e,f,返还概率1,返还概率2,结果1,结果2,结果3\n\"two\nlines\",1,,,,,\n",
       "day.csv:2: 2 fields, but --columns needs field 7\n", 1},
  };
  for (const Case& c : cases) {
    const Output run = ConvertWith(c.in, Chosen(c.list, c.header));
    EXPECT_TRUE(run.ok) << c.in;
    EXPECT_EQ(run.out, c.out) << c.in;
    EXPECT_EQ(run.messages, c.messages) << c.in;
    EXPECT_EQ(run.bad, c.bad) << c.in;
  }
}

TEST(Columns, CommandLine) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--header", "--columns", "B365H,B365D,B365A,PSH,PSD,PSA", "season.csv"}, ""},
      {{"--columns", "25,26,27,34,35,36", "season.csv"}, ""},
      {{"--columns", "B365H,26,27,34,35,36"},
       "--columns: \"B365H\" is a name, which needs --header"},
      {{"--columns", "1,2,3"}, "--columns: 3 columns, but the six odds need exactly 6"},
      {{"--columns"}, "--columns needs a value"},
      {{"--columns", "1,2,3,4,5,6", "--odds", "1", "2", "3", "4", "5", "6"},
       "--columns and --odds do not go together"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"quillorn-batch"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.error, c.error) << c.args.size();
    if (*c.error == '\0') {
      EXPECT_TRUE(line.batch.columns.has_value()) << c.args.size();
    }
  }
  // Without the option the last six fields are the odds, as before.
  const char* const plain[] = {"quillorn-batch", "--header", "day.csv"};
  EXPECT_FALSE(ParseCommandLine(3, plain).batch.columns.has_value());
}

}  // namespace
}  // namespace quillorn::batch

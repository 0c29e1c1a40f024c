/*
 * Turns the program's arguments into a CommandLine and holds the --help text. ParseCommandLine
 * walks argv once from index 1, filling the inputs, the flags and the BatchOptions in line.batch.
 * The first wrong argument sets line.error and ends the walk, so error holds a single reason.
 * After the walk, checks across options run only while no error is set: --odds with input files,
 * --odds with --columns, and a column chosen by name without --header.
 */
#include "batch/options.h"

#include <string_view>

namespace quillorn::batch {
namespace {

// "," "comma" ";" "semicolon" "\t" "tab" -> the character; 0 for anything else.
char SeparatorNamed(std::string_view name) {
  if (name == "," || name == "comma") return ',';
  if (name == ";" || name == "semicolon") return ';';
  // Also accepts the two-character text backslash-t.
  if (name == "\t" || name == "tab" || name == "\\t") return '\t';
  return '\0';
}

}  // namespace

const char* const kUsage =
    "Usage: quillorn-batch [OPTIONS] [FILE...]\n"
    "       quillorn-batch [OPTIONS] --odds A1 A2 A3 B1 B2 B3\n"
    "\n"
    "Reads CSV records from each FILE (standard input when none or '-' is named). The last six\n"
    "fields of a record (or the six that --columns chooses) are the odds of boxes 1, 2, 3 and\n"
    "5, 6, 7, read as the window reads them; the record is written to standard output with five\n"
    "fields appended: the return rates of both groups and the three hedge results, exactly as\n"
    "the window shows them.\n"
    "\n"
    "Options:\n"
    "  --separator SEP   comma (default), semicolon or tab; also ',', ';'\n"
    "  --encoding ENC    utf-8 (default) or gbk (code page 936); output is in the same encoding\n"
    "  --header          the first record of each input names the columns; the first input's is\n"
    "                    written with 返还概率1,返还概率2,结果1,结果2,结果3 appended\n"
    "  --threads N       1 (default) or 2: a second thread reads, computes and writes in\n"
    "                    turn with the first (the same output)\n"
    "  --columns A,B,C,D,E,F\n"
    "                    the six odds columns, in the order of boxes 1, 2, 3, 5, 6, 7: each a\n"
    "                    header name (with --header, matched exactly) or a field number from 1\n"
    "                    (digits alone are a number); every field stays in place\n"
    "  --odds A1 A2 A3 B1 B2 B3\n"
    "                    one match: prints its five texts on one line\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "A record with fewer than six fields (or without a column --columns chooses), a quote never\n"
    "closed, or bytes not valid in the encoding is reported on standard error (file:line: what)\n"
    "and written through with five empty fields. A header without a name --columns gives, or\n"
    "with it twice, is reported and its input left out. Exit status: 0 when every record was\n"
    "good, 1 when any was bad, 2 when an input could not be read or converted or the output\n"
    "could not be written.\n"
    "\n"
    "A season file with a header and several bookmakers' home, draw and away odds side by side;\n"
    "group 1 one bookmaker's, group 2 another's:\n"
    "  quillorn-batch --header --columns B365H,B365D,B365A,PSH,PSD,PSA season.csv > out.csv\n";

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read it as an
    // input. At the end of argv it sets the error and returns null, and each caller then breaks;
    // "--threads" given last gives "--threads needs a value".
    const auto value = [&](std::string_view option) -> const char* {
      if (i + 1 >= argc) {
        line.error = std::string(option) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    // A lone "-" and an empty argument are inputs, not options. After "--" every argument is an
    // input, so "-- --help" gives inputs {"--help"} and no help.
    if (options_end || arg == "-" || arg.empty() || arg[0] != '-') {
      line.inputs.emplace_back(arg);
    } else if (arg == "--") {
      options_end = true;
    } else if (arg == "--help" || arg == "-h") {
      // Help and version do not end the walk, so a later wrong argument still sets error.
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--header") {
      line.batch.header = true;
    } else if (arg == "--separator") {
      const char* v = value(arg);
      if (v == nullptr) break;
      // SeparatorNamed gives 0 for a name it does not know, and the next line takes that 0 as the
      // error.
      line.batch.separator = SeparatorNamed(v);
      if (line.batch.separator == '\0') {
        line.error = "--separator: \"" + std::string(v) + "\" is not comma, semicolon or tab";
        break;
      }
    } else if (arg == "--encoding") {
      const char* v = value(arg);
      if (v == nullptr) break;
      const std::string_view e = v;
      if (e == "utf-8" || e == "UTF-8" || e == "utf8") {
        line.batch.encoding = Encoding::kUtf8;
      } else if (e == "gbk" || e == "GBK" || e == "cp936" || e == "CP936") {
        line.batch.encoding = Encoding::kGbk;
      } else {
        line.error = "--encoding: \"" + std::string(e) + "\" is not utf-8 or gbk";
        break;
      }
    } else if (arg == "--threads") {
      const char* v = value(arg);
      if (v == nullptr) break;
      const std::string_view n = v;
      // Only the exact texts "1" and "2" pass; "02" or " 2" are refused.
      if (n != "1" && n != "2") {
        line.error = "--threads: \"" + std::string(n) + "\" is not 1 or 2";
        break;
      }
      line.batch.threads = n == "2" ? 2 : 1;
    } else if (arg == "--columns") {
      const char* v = value(arg);
      if (v == nullptr) break;
      OddsColumns columns;
      std::string error;
      if (!ParseOddsColumns(v, columns, error)) {
        line.error = "--columns: " + error;
        break;
      }
      // A repeated option replaces the earlier value, so the last one given wins; this holds for
      // --separator, --encoding and --threads too.
      line.batch.columns = columns;
    } else if (arg == "--odds") {
      // Six more arguments must follow: with --odds at i = 1 and argc = 8, i + 6 = 7 is below 8,
      // so argv[2] to argv[7] are read. They are kept as text, unchecked here, even when one
      // begins with '-'.
      if (i + 6 >= argc) {
        line.error = "--odds needs six odds";
        break;
      }
      line.odds_mode = true;
      for (std::string& o : line.odds) o = argv[++i];
    } else {
      line.error = "unknown option " + std::string(arg);
      break;
    }
  }
  // These checks come after the walk, so the order of the options does not matter; each runs only
  // while error is empty, so the first reason stays.
  if (line.error.empty() && line.odds_mode && !line.inputs.empty()) {
    line.error = "--odds takes no input files";
  }
  if (line.error.empty() && line.odds_mode && line.batch.columns) {
    line.error = "--columns and --odds do not go together";
  }
  // Null when no columns were given or FirstNamed finds none.
  const OddsColumn* named = line.batch.columns ? FirstNamed(*line.batch.columns) : nullptr;
  if (line.error.empty() && named != nullptr && !line.batch.header) {
    line.error = "--columns: \"" + named->name + "\" is a name, which needs --header";
  }
  return line;
}

}  // namespace quillorn::batch

// quillorn-batch: the window's figures for a whole file of matches. See kUsage and the man page.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/byte_stream.h"
#include "batch/options.h"
#include "batch/system_io.h"

namespace {

using quillorn::batch::Batch;
using quillorn::batch::ByteSink;
using quillorn::batch::FdSink;
using quillorn::batch::FdSource;
namespace os = quillorn::batch::system;

using quillorn::batch::kExitBadRecord;
using quillorn::batch::kExitCannotRead;
// Inputs at least this large show a progress line when standard error is a terminal.
constexpr long long kProgressFrom = 8LL << 20;

// Messages go out unbuffered, one write each.
class ErrorSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { os::WriteMessage(bytes); }
};

// "  42%  1234567 rows/s" on standard error, rewritten in place, erased at the end. Only a
// carriage return and spaces, which every terminal and console understands.
class ProgressLine final : public quillorn::batch::Progress {
 public:
  explicit ProgressLine(long long size) : size_(size), start_(Clock::now()), last_(start_) {}
  ~ProgressLine() override {
    if (width_ > 0) Put("\r" + std::string(width_, ' ') + "\r");
  }
  void Update(std::uint64_t bytes_read, std::uint64_t records) override {
    const auto now = Clock::now();
    if (now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char text[96];
    const int length = std::snprintf(
        text, sizeof text, "%3d%%  %.0f rows/s",
        static_cast<int>(100.0 * static_cast<double>(bytes_read) / static_cast<double>(size_)),
        static_cast<double>(records) / seconds);
    if (length <= 0) return;
    std::string line = "\r" + std::string(text, static_cast<std::size_t>(length));
    const auto width = static_cast<std::size_t>(length);
    if (width < width_) line.append(width_ - width, ' ');  // what the longer line left
    width_ = std::max(width_, width);
    Put(line);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static void Put(std::string_view text) { ErrorSink().Write(text); }
  long long size_;
  Clock::time_point start_;
  Clock::time_point last_;
  std::size_t width_ = 0;  // the widest line shown, 0 while none is
};

void Say(const std::string& text) { ErrorSink().Write("quillorn-batch: " + text + "\n"); }

// Converts one named input; false when it could not be opened or read.
bool ConvertInput(Batch& batch, const std::string& path) {
  const bool standard_input = path == "-";
  const std::string name = standard_input ? "standard input" : path;
  int fd = os::kStandardInput;
  if (!standard_input) {
    std::string error;
    fd = os::OpenInput(path, error);
    if (fd < 0) {
      Say(name + ": " + error);
      return false;
    }
  }
  const long long size = os::RegularFileSize(fd);
  FdSource source(fd);
  bool ok;
  if (size >= kProgressFrom && os::IsTerminal(os::kStandardError)) {
    ProgressLine progress(size);
    ok = batch.Convert(name, source, &progress);
  } else {
    ok = batch.Convert(name, source);
  }
  if (!standard_input) os::CloseInput(fd);
  return ok;
}

int Run(const std::vector<std::string>& arguments) {
  os::UseBinaryStandardStreams();
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const quillorn::batch::CommandLine line =
      quillorn::batch::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!line.error.empty()) {
    Say(line.error + " (see --help)");
    return kExitCannotRead;
  }
  if (line.help) {
    std::fputs(quillorn::batch::kUsage, stdout);
    return 0;
  }
  if (line.version) {
    std::puts("quillorn-batch " QUILLORN_VERSION);
    return 0;
  }

  FdSink out(os::kStandardOutput);
  ErrorSink messages;
  Batch batch(line.batch, out, messages);
  int status = 0;
  if (line.odds_mode) {
    std::string text;
    const bool ok = batch.OddsLine({line.odds[0], line.odds[1], line.odds[2], line.odds[3], line.odds[4],
                                    line.odds[5]},
                                   text);
    if (!ok) {
      Say(text);
      return kExitBadRecord;
    }
    out.Write(text + "\n");
  } else {
    bool read_failed = false;
    if (line.inputs.empty()) {
      read_failed = !ConvertInput(batch, "-");
    } else {
      for (const std::string& input : line.inputs) read_failed |= !ConvertInput(batch, input);
    }
    status = quillorn::batch::ExitStatus(read_failed, batch.bad_records());
  }
  if (!out.Flush()) {
    Say("standard output: " + out.error());
    return kExitCannotRead;
  }
  return status;
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over as UTF-16; file names outside the ANSI code page survive.
int wmain(int argc, wchar_t** argv) { return Run(os::Utf8Arguments(argc, argv)); }
#else
int main(int argc, char** argv) { return Run(std::vector<std::string>(argv, argv + argc)); }
#endif

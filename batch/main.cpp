// quillorn-batch: the window's figures for a whole file of matches. See kUsage and the man page.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "batch/batch.h"
#include "batch/byte_stream.h"
#include "batch/options.h"

namespace {

using quillorn::batch::Batch;
using quillorn::batch::ByteSink;
using quillorn::batch::FdSink;
using quillorn::batch::FdSource;

constexpr int kExitBadRecord = 1;
constexpr int kExitCannotRead = 2;
// Inputs at least this large show a progress line when standard error is a terminal.
constexpr long long kProgressFrom = 8LL << 20;

// Messages go out unbuffered, one write each.
class ErrorSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override {
    if (::write(STDERR_FILENO, bytes.data(), bytes.size()) < 0) {
      // Nothing sensible is left to tell anyone.
    }
  }
};

// "  42%  1234567 rows/s" on standard error, rewritten in place, erased at the end.
class ProgressLine final : public quillorn::batch::Progress {
 public:
  explicit ProgressLine(long long size) : size_(size), start_(Clock::now()), last_(start_) {}
  ~ProgressLine() override {
    if (shown_) Put("\r\033[K");
  }
  void Update(std::uint64_t bytes_read, std::uint64_t records) override {
    const auto now = Clock::now();
    if (now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char text[96];
    std::snprintf(text, sizeof text, "\r%3d%%  %.0f rows/s\033[K",
                  static_cast<int>(100.0 * static_cast<double>(bytes_read) / static_cast<double>(size_)),
                  static_cast<double>(records) / seconds);
    Put(text);
    shown_ = true;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static void Put(std::string_view text) { ErrorSink().Write(text); }
  long long size_;
  Clock::time_point start_;
  Clock::time_point last_;
  bool shown_ = false;
};

void Say(const std::string& text) { ErrorSink().Write("quillorn-batch: " + text + "\n"); }

// Converts one named input; false when it could not be opened or read.
bool ConvertInput(Batch& batch, const std::string& path) {
  const bool standard_input = path == "-";
  const std::string name = standard_input ? "standard input" : path;
  int fd = STDIN_FILENO;
  if (!standard_input) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      Say(name + ": " + std::strerror(errno));
      return false;
    }
  }
  struct stat info {};
  const bool sized = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!standard_input && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    Say(name + ": " + std::strerror(EISDIR));
    ::close(fd);
    return false;
  }
  FdSource source(fd);
  bool ok;
  if (sized && info.st_size >= kProgressFrom && ::isatty(STDERR_FILENO)) {
    ProgressLine progress(static_cast<long long>(info.st_size));
    ok = batch.Convert(name, source, &progress);
  } else {
    ok = batch.Convert(name, source);
  }
  if (!standard_input) ::close(fd);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const quillorn::batch::CommandLine line = quillorn::batch::ParseCommandLine(argc, argv);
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

  FdSink out(STDOUT_FILENO);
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
    status = read_failed ? kExitCannotRead : batch.bad_records() > 0 ? kExitBadRecord : 0;
  }
  if (!out.Flush()) {
    Say("standard output: " + out.error());
    return kExitCannotRead;
  }
  return status;
}

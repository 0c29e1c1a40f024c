// The descriptor side of byte_stream.h, on the platform's system_io.
#include "batch/byte_stream.h"
#include "batch/system_io.h"

namespace quillorn::batch {
namespace {
constexpr std::size_t kSinkBuffer = 1 << 16;
}  // namespace

std::size_t FdSource::Read(char* buffer, std::size_t capacity) {
  const long long n = system::Read(fd_, buffer, capacity, error_);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void FdSink::Write(std::string_view bytes) {
  if (buffer_.empty() && bytes.size() >= kSinkBuffer) {
    WriteAll(bytes);  // large enough to go out as it is
    return;
  }
  buffer_.append(bytes);
  if (buffer_.size() >= kSinkBuffer) Flush();
}

bool FdSink::Flush() {
  if (!buffer_.empty()) {
    WriteAll(buffer_);
    buffer_.clear();
  }
  return error_.empty();
}

void FdSink::WriteAll(std::string_view bytes) {
  while (!bytes.empty() && error_.empty()) {
    const long long n = system::Write(fd_, bytes.data(), bytes.size(), error_);
    if (n < 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace quillorn::batch

#include "batch/byte_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quillorn::batch {
namespace {
constexpr std::size_t kSinkBuffer = 1 << 16;
}  // namespace

std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
  const std::size_t n = std::min({capacity, piece_, bytes_.size()});
  std::memcpy(buffer, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

std::size_t FdSource::Read(char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    error_ = std::strerror(errno);
    return 0;
  }
}

void FdSink::Write(std::string_view bytes) {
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
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = std::strerror(errno);
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace quillorn::batch

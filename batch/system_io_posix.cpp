/*
 * Serves the POSIX side of system_io.h with open, fstat, read and write on plain descriptors,
 * giving failures as strerror texts. Reads and writes go through RetriedOnInterrupt, so an
 * interrupting signal is not reported as an error. Standard streams need no mode change here, so
 * UseBinaryStandardStreams does nothing.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/system_io.h"

namespace quillorn::batch::system {
namespace {

// `call()` (a read or a write) again while a signal interrupts it: its count, or -1 with the
// system's reason in `error`.
template <class Call>
long long RetriedOnInterrupt(Call call, std::string& error) {
  for (;;) {
    const ssize_t n = call();
    // A count of 0 is returned as it is; for a read it means the end.
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    error = std::strerror(errno);
    return -1;
  }
}

}  // namespace

void UseBinaryStandardStreams() noexcept {}

int OpenInput(const std::string& path, std::string& error) {
  // O_CLOEXEC keeps the descriptor out of any program started through exec.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  // Opening a directory for reading can succeed here, so fstat tells it apart and the descriptor
  // is closed before -1 is returned. If fstat itself fails, the descriptor is returned anyway.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    error = std::strerror(EISDIR);
    ::close(fd);
    return -1;
  }
  return fd;
}

void CloseInput(int fd) noexcept { ::close(fd); }

long long RegularFileSize(int fd) noexcept {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

bool IsTerminal(int fd) noexcept { return ::isatty(fd) == 1; }

long long Read(int fd, char* buffer, std::size_t capacity, std::string& error) {
  return RetriedOnInterrupt([&] { return ::read(fd, buffer, capacity); }, error);
}

long long Write(int fd, const char* bytes, std::size_t size, std::string& error) {
  return RetriedOnInterrupt([&] { return ::write(fd, bytes, size); }, error);
}

void WriteMessage(std::string_view utf8) noexcept {
  if (::write(STDERR_FILENO, utf8.data(), utf8.size()) < 0) {
    // Nothing sensible is left to tell anyone.
  }
}

}  // namespace quillorn::batch::system

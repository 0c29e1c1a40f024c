#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "batch/system_io.h"

namespace quillorn::batch::system {
namespace {

// The largest piece one _read or _write call takes.
constexpr std::size_t kMostPerCall = 1u << 30;

std::wstring WideOf(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > INT_MAX) return {};
  const int length = static_cast<int>(utf8.size());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), wide);
  return out;
}

std::string Utf8Of(std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int length = static_cast<int>(wide.size());
  const int narrow = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (narrow <= 0) return {};
  std::string out(static_cast<std::size_t>(narrow), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, out.data(), narrow, nullptr, nullptr);
  return out;
}

// A console, as opposed to a file, a pipe or the NUL device (which _isatty also calls a
// character device).
bool IsConsole(HANDLE handle) noexcept {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

void UseBinaryStandardStreams() noexcept {
  // Without this the C library writes "\r\n" for each "\n" and ends standard input at a
  // Ctrl+Z byte; the records keep their own line ends.
  _setmode(kStandardInput, _O_BINARY);
  _setmode(kStandardOutput, _O_BINARY);
  _setmode(kStandardError, _O_BINARY);
}

int OpenInput(const std::string& path, std::string& error) {
  const std::wstring wide = WideOf(path);
  struct _stat64 info {};
  // Windows refuses to open a folder with "Permission denied"; say what it is.
  if (_wstat64(wide.c_str(), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR) {
    error = std::strerror(EISDIR);
    return -1;
  }
  const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) error = std::strerror(errno);
  return fd;
}

void CloseInput(int fd) noexcept { _close(fd); }

long long RegularFileSize(int fd) noexcept {
  struct _stat64 info {};
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return -1;
  return static_cast<long long>(info.st_size);
}

bool IsTerminal(int fd) noexcept {
  return IsConsole(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
}

long long Read(int fd, char* buffer, std::size_t capacity, std::string& error) {
  const int n = _read(fd, buffer, static_cast<unsigned>(capacity < kMostPerCall ? capacity : kMostPerCall));
  if (n < 0) error = std::strerror(errno);
  return n;
}

long long Write(int fd, const char* bytes, std::size_t size, std::string& error) {
  const int n = _write(fd, bytes, static_cast<unsigned>(size < kMostPerCall ? size : kMostPerCall));
  if (n < 0) error = std::strerror(errno);
  return n;
}

void WriteMessage(std::string_view utf8) noexcept {
  const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (IsConsole(handle)) {
    // A console shows the characters whatever its code page; bytes would show as the code
    // page reads them.
    const std::wstring wide = WideOf(utf8);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::string ignored;
  while (!utf8.empty()) {
    const long long n = Write(kStandardError, utf8.data(), utf8.size(), ignored);
    if (n <= 0) return;
    utf8.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::vector<std::string> Utf8Arguments(int argc, const wchar_t* const* argv) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) out.push_back(Utf8Of(argv[i]));
  return out;
}

}  // namespace quillorn::batch::system

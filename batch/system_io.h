#pragma once
// What quillorn-batch asks of the operating system, one file per platform (system_io_posix.cpp,
// system_io_win32.cpp): descriptors, named inputs, the terminal, messages. File names are UTF-8
// everywhere; the system's reasons are its own texts.
//
//   OpenInput("day.csv", error)      -> a descriptor open for reading
//   OpenInput("none.csv", error)     -> -1, error "No such file or directory"
//   OpenInput("a-folder", error)     -> -1, error "Is a directory"
//   RegularFileSize(pipe or terminal) -> -1
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillorn::batch::system {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Standard input, output and error carry the bytes as they are (no line-end translation).
void UseBinaryStandardStreams() noexcept;

// A descriptor open for reading the named file, or -1 with the system's reason in `error`.
int OpenInput(const std::string& path, std::string& error);
void CloseInput(int fd) noexcept;

// The size of the regular file behind `fd`, or -1 for anything else (a pipe, a terminal).
long long RegularFileSize(int fd) noexcept;
// True when `fd` is an interactive terminal or console.
bool IsTerminal(int fd) noexcept;

// Up to `capacity` bytes read, retried when interrupted: the count (0 at the end), or -1 with
// the system's reason in `error`.
long long Read(int fd, char* buffer, std::size_t capacity, std::string& error);
// Some of `size` bytes written, retried when interrupted: the count, or -1 with the reason.
long long Write(int fd, const char* bytes, std::size_t size, std::string& error);

// A message on standard error in one piece; a console shows its UTF-8 as characters.
void WriteMessage(std::string_view utf8) noexcept;

#ifdef _WIN32
// The program's arguments as UTF-8, from the wide ones Windows gives (wmain).
std::vector<std::string> Utf8Arguments(int argc, const wchar_t* const* argv);
#endif

}  // namespace quillorn::batch::system

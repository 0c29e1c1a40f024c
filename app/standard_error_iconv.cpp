// The standard-error presenter where the C library has iconv: code page 936 to UTF-8.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "app/standard_error.h"

namespace quillorn {

std::string ForStandardError(std::string_view cp936) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "GBK");
  // If the GBK converter cannot be opened, the bytes go out unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(cp936);
  std::string in(cp936);
  char* src = in.data();
  std::size_t left = in.size();
  char buffer[256];
  while (left > 0) {
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t rc = iconv(cd, &src, &left, &dst, &room);
    // Whatever was converted before a stop is appended first, so a full buffer or a bad byte loses
    // nothing already done.
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    // E2BIG only means the buffer filled. Any other failure, such as an invalid or incomplete
    // sequence, emits one '?' and skips one byte, so the loop always advances.
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out.push_back('?');
      ++src;
      --left;
    }
  }
  iconv_close(cd);
  return out;
}

void PresentOnStandardError(std::string_view caption, std::string_view text) {
  const std::string line = ForStandardError(caption) + ": " + ForStandardError(text);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace quillorn

#pragma once
// The standard library's reading and writing of doubles in decimal, which the tests take as
// their reference. Some C++20 libraries (emscripten's libc++) have no floating-point from_chars
// or to_chars; there the C library's strtod and snprintf stand in. The texts read have no decimal
// point, and those C libraries (emscripten's musl) write '.' in every locale, so the locale of a
// run changes nothing.
//
//   ReadDecimal("15e-1", x)       -> true, x = 1.5
//   ReadDecimal("1e400", x)       -> false (beyond the largest double), x unchanged
//   ScientificText(0.5, 3)        -> "5.000e-01"
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_lib_to_chars)
#include <charconv>
#include <system_error>
#endif

namespace quillorn::test_support {

// The double nearest to `text` (digits, optionally "e" and a signed exponent; no decimal point),
// ties to even, into `value`; false, leaving `value` alone, when it lies beyond the largest double
// or rounds to zero.
inline bool ReadDecimal(const std::string& text, double& value) {
#if defined(__cpp_lib_to_chars)
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec != std::errc::result_out_of_range;
#else
  errno = 0;
  const double read = std::strtod(text.c_str(), nullptr);
  if (std::isinf(read) || (read == 0.0 && errno == ERANGE)) return false;
  value = read;
  return true;
#endif
}

// |x| exactly in scientific notation with `precision` digits after the point: "d.ddd...e±XX".
inline std::string ScientificText(double x, int precision) {
  char buffer[1024];
#if defined(__cpp_lib_to_chars)
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x),
                                    std::chars_format::scientific, precision);
  return std::string(buffer, result.ptr);
#else
  const int length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, std::fabs(x));
  return std::string(buffer, static_cast<std::size_t>(length));
#endif
}

}  // namespace quillorn::test_support

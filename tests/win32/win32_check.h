/*
 * Every check adds to one failure counter shared by the whole test program, and each failure
 * prints right away, so the log shows it inside the case that printed its name. RunCase judges a
 * case only by whether that counter grew while its body ran. CHECK_EQ reports the actual value
 * through the Describe overloads at the end of this header. The macros expand where they are used,
 * after the whole header has been read, so Describe needs no earlier declaration.
 */
#pragma once
// A small check harness for the window tests (no test framework is built for Windows here):
// CHECK and CHECK_EQ count failures and print where; RunCase prints each case's name.
#include <cstdio>
#include <string>

namespace quillorn::win32_test {

inline int g_failures = 0;

// Each byte becomes two uppercase hex digits, read as unsigned so high bytes print correctly: the
// bytes 0x41 0xFF give "41FF", and an empty string gives an empty string. The buffer holds the two
// digits and the terminating zero.
inline std::string Hex(const std::string& bytes) {
  std::string out;
  char buffer[4];
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    std::snprintf(buffer, sizeof buffer, "%02X", c);
    out += buffer;
  }
  return out;
}

inline void Fail(const char* file, int line, const std::string& what) {
  ++g_failures;
  std::printf("  FAIL %s:%d: %s\n", file, line, what.c_str());
  std::fflush(stdout);
}

template <typename F>
void RunCase(const char* name, F&& body) {
  // Failures from earlier cases are already in the counter, so a case is FAILED only if the
  // counter rose during its own body.
  const int before = g_failures;
  std::printf("case %s\n", name);
  std::fflush(stdout);
  body();
  std::printf("  %s\n", g_failures == before ? "ok" : "FAILED");
  std::fflush(stdout);
}

}  // namespace quillorn::win32_test

#define CHECK(condition)                                                               \
  do {                                                                                 \
    if (!(condition)) ::quillorn::win32_test::Fail(__FILE__, __LINE__, #condition);    \
  } while (0)
// Each argument is evaluated exactly once and bound to a reference, so an argument with side
// effects, such as a call that pumps messages, runs once.
#define CHECK_EQ(actual, expected)                                                     \
  do {                                                                                 \
    const auto& a_ = (actual);                                                         \
    const auto& e_ = (expected);                                                       \
    if (!(a_ == e_)) {                                                                 \
      ::quillorn::win32_test::Fail(__FILE__, __LINE__,                                 \
                                   std::string(#actual " == " #expected " (got ") +    \
                                       ::quillorn::win32_test::Describe(a_) + ")");    \
    }                                                                                  \
  } while (0)

namespace quillorn::win32_test {
inline std::string Describe(const std::string& s) { return "\"" + s + "\" hex " + Hex(s); }
// A null pointer is described as "(null)" because a std::string cannot be built from null.
inline std::string Describe(const char* s) { return Describe(std::string(s ? s : "(null)")); }
template <typename T>
std::string Describe(const T& value) {
  // Pointers print as addresses, integers and enums as a signed decimal number, and any other type
  // as "?".
  if constexpr (std::is_pointer_v<T>) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", static_cast<const void*>(value));
    return buffer;
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(value));
  } else {
    return "?";
  }
}
}  // namespace quillorn::win32_test

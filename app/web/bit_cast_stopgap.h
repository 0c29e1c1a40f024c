#pragma once
// Emscripten 3.1.6's C++ library lacks std::bit_cast; the compiler has the builtin behind it.
// Forced into the page's build (scripts/build-web) until the core carries a portable bit_cast.
#include <bit>
#include <version>
#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#pragma once
// The bits of one value read as another type of the same size, as std::bit_cast does, for every
// standard library the core is built with (some C++20 libraries, such as the one emscripten
// ships, lack std::bit_cast). Usable in constant expressions.
//
//   bit_cast<std::uint64_t>(1.0)                       -> 0x3FF0000000000000
//   bit_cast<double>(std::uint64_t{0x8000000000000000}) -> -0.0
//   bit_cast<std::uint64_t>(-NaN with payload 1)        -> 0xFFF0000000000001  (nothing changed)
#include <type_traits>
#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace quillorn {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
           std::is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace quillorn

#pragma once
// 128-bit unsigned arithmetic on two 64-bit limbs, for the whole core: 64 x 64 -> 128-bit
// products, 128-by-64-bit division with remainder, shifts, sums and comparison.
//
//   Multiply(0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF) -> {0xFFFFFFFFFFFFFFFE, 0x0000000000000001}
//   Divide({1, 0}, 3, r) -> 0x5555555555555555, r == 1     (2^64 = 3 * 0x5555555555555555 + 1)
//   U128{0, 1} << 64 -> {1, 0}     U128{1, 0} >> 1 -> {0, 0x8000000000000000}
//   U128{0, ~0} + U128{0, 1} -> {1, 0}     U128{1, 0} > U128{0, ~0} -> true
//
// Everything is written once in standard C++ (the product from 32-bit halves, the division by
// Knuth's algorithm D on 32-bit digits). Products and divisions may take a fast path where the
// compiler offers one: unsigned __int128 (only where __SIZEOF_INT128__ says it exists), the
// divq instruction on x86-64, _umul128 / _udiv128 on MSVC for x64. The portable twins stay
// compiled everywhere and the tests compare the two. Defining QUILLORN_WIDE_PORTABLE_ONLY (the
// CMake option QUILLORN_WIDE_FAST_PATH=OFF) leaves out every fast path, and with it every
// extension: the core then builds with -std=c++20 -pedantic-errors.
#include <bit>
#include <compare>
#include <cstdint>
#include <type_traits>

#if !defined(QUILLORN_WIDE_PORTABLE_ONLY)
#if defined(__SIZEOF_INT128__)
#define QUILLORN_WIDE_FAST_PATH 1
#elif defined(_MSC_VER) && defined(_M_X64)
#include <intrin.h>
#define QUILLORN_WIDE_FAST_PATH 1
#endif
#endif

namespace quillorn::wide {

// high * 2^64 + low.
struct U128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend constexpr bool operator==(U128 a, U128 b) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(U128 a, U128 b) noexcept {
    if (a.high != b.high) return a.high <=> b.high;
    return a.low <=> b.low;
  }
  // Sums and differences wrap modulo 2^128.
  friend constexpr U128 operator+(U128 a, U128 b) noexcept {
    const std::uint64_t sum_low = a.low + b.low;
    return {a.high + b.high + (sum_low < a.low ? 1u : 0u), sum_low};
  }
  friend constexpr U128 operator-(U128 a, U128 b) noexcept {
    return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
  }
  friend constexpr U128 operator&(U128 a, U128 b) noexcept { return {a.high & b.high, a.low & b.low}; }
  friend constexpr U128 operator|(U128 a, U128 b) noexcept { return {a.high | b.high, a.low | b.low}; }
  // Shifts by 0 to 127 places.
  friend constexpr U128 operator<<(U128 a, int count) noexcept {
    const auto c = static_cast<unsigned>(count);
    if (c == 0) return a;
    if (c >= 64) return {a.low << (c - 64), 0};
    return {(a.high << c) | (a.low >> (64 - c)), a.low << c};
  }
  friend constexpr U128 operator>>(U128 a, int count) noexcept {
    const auto c = static_cast<unsigned>(count);
    if (c == 0) return a;
    if (c >= 64) return {0, a.high >> (c - 64)};
    return {a.high >> c, (a.low >> c) | (a.high << (64 - c))};
  }
};

// Leading zero bits, 128 for zero.
constexpr int CountLeadingZeros(U128 value) noexcept {
  return value.high != 0 ? std::countl_zero(value.high) : 64 + std::countl_zero(value.low);
}

// The low `count` bits of value, 0 <= count <= 128.
constexpr U128 LowBits(U128 value, int count) noexcept {
  if (count >= 128) return value;
  if (count >= 64) return {value.high & ((std::uint64_t{1} << (count - 64)) - 1), value.low};
  return {0, value.low & ((std::uint64_t{1} << count) - 1)};
}

namespace portable {

// a * b from four 32 x 32-bit products.
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) noexcept {
  constexpr std::uint64_t kHalf = 0xFFFFFFFFu;
  const std::uint64_t a0 = a & kHalf, a1 = a >> 32, b0 = b & kHalf, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & kHalf) + (p10 & kHalf);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kHalf)};
}

// dividend / divisor and its remainder, for dividend.high < divisor and the divisor's top bit
// set. Long division in base 2^32 (Knuth's algorithm D for two quotient digits): each digit is
// estimated from the divisor's top half and corrected at most twice.
constexpr std::uint64_t DivideNormalized(U128 dividend, std::uint64_t divisor,
                                         std::uint64_t& remainder) noexcept {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  constexpr std::uint64_t kDigit = kBase - 1;
  const std::uint64_t high = dividend.high;
  const std::uint64_t divisor_high = divisor >> 32;
  const std::uint64_t divisor_low = divisor & kDigit;
  const std::uint64_t low_high = dividend.low >> 32;
  const std::uint64_t low_low = dividend.low & kDigit;

  std::uint64_t digit_high = high / divisor_high;
  std::uint64_t estimate_rest = high - digit_high * divisor_high;
  while (digit_high >= kBase || digit_high * divisor_low > (estimate_rest << 32) + low_high) {
    --digit_high;
    estimate_rest += divisor_high;
    if (estimate_rest >= kBase) break;
  }
  // The partial remainder is below the divisor; the wrapped products cancel.
  const std::uint64_t middle = (high << 32) + low_high - digit_high * divisor;

  std::uint64_t digit_low = middle / divisor_high;
  estimate_rest = middle - digit_low * divisor_high;
  while (digit_low >= kBase || digit_low * divisor_low > (estimate_rest << 32) + low_low) {
    --digit_low;
    estimate_rest += divisor_high;
    if (estimate_rest >= kBase) break;
  }
  remainder = (middle << 32) + low_low - digit_low * divisor;
  return (digit_high << 32) + digit_low;
}

// dividend / divisor and its remainder, for dividend.high < divisor (so the quotient fits).
constexpr std::uint64_t Divide(U128 dividend, std::uint64_t divisor,
                               std::uint64_t& remainder) noexcept {
  const int shift = std::countl_zero(divisor);
  const std::uint64_t quotient = DivideNormalized(dividend << shift, divisor << shift, remainder);
  remainder >>= shift;
  return quotient;
}

}  // namespace portable

#if defined(QUILLORN_WIDE_FAST_PATH)
namespace fast {

// The same contracts as the portable twins, through what the compiler offers.
#if defined(__SIZEOF_INT128__)
__extension__ using Native = unsigned __int128;

constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) noexcept {
  const Native product = Native{a} * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

constexpr std::uint64_t Divide(U128 dividend, std::uint64_t divisor,
                               std::uint64_t& remainder) noexcept {
#if defined(__x86_64__)
  if (!std::is_constant_evaluated()) {
    // One divq: the quotient fits in 64 bits, so it cannot fault.
    std::uint64_t quotient = 0;
    __asm__("divq %[divisor]"
            : "=a"(quotient), "=d"(remainder)
            : [divisor] "rm"(divisor), "a"(dividend.low), "d"(dividend.high));
    return quotient;
  }
#endif
  const Native n = (Native{dividend.high} << 64) | dividend.low;
  remainder = static_cast<std::uint64_t>(n % divisor);
  return static_cast<std::uint64_t>(n / divisor);
}
#else  // MSVC, x64
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) noexcept {
  if (std::is_constant_evaluated()) return portable::Multiply(a, b);
  std::uint64_t high = 0;
  const std::uint64_t low = _umul128(a, b, &high);
  return {high, low};
}

constexpr std::uint64_t Divide(U128 dividend, std::uint64_t divisor,
                               std::uint64_t& remainder) noexcept {
  if (std::is_constant_evaluated()) return portable::Divide(dividend, divisor, remainder);
  std::uint64_t rest = 0;
  const std::uint64_t quotient = _udiv128(dividend.high, dividend.low, divisor, &rest);
  remainder = rest;
  return quotient;
}
#endif

}  // namespace fast
#endif  // defined(QUILLORN_WIDE_FAST_PATH)

#if defined(QUILLORN_WIDE_FAST_PATH)
namespace chosen = fast;
#else
namespace chosen = portable;
#endif

// a * b, all 128 bits.
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) noexcept { return chosen::Multiply(a, b); }

// dividend / divisor with its remainder, for dividend.high < divisor (the quotient fits in 64
// bits; any divisor above zero).
constexpr std::uint64_t Divide(U128 dividend, std::uint64_t divisor,
                               std::uint64_t& remainder) noexcept {
  return chosen::Divide(dividend, divisor, remainder);
}

}  // namespace quillorn::wide

#include "convert/number_to_text.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "convert/bit_cast.h"
#include "convert/number_to_text_decimal.h"

namespace quillorn {
namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kExponentBits = std::uint64_t{0x7FF} << 52;
constexpr std::uint64_t kFractionBits = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 51;

// Infinities and not-a-number: "1.#INF", or by sign, quiet bit and payload one of "-1.#IND"
// (the default NaN of invalid operations), "1.#QNAN", "-1.#QNAN", "1.#SNAN", "-1.#SNAN".
std::string_view SpecialText(std::uint64_t bits) noexcept {
  const bool negative = (bits & kSignBit) != 0;
  const std::uint64_t fraction = bits & kFractionBits;
  if (fraction == 0) return negative ? "-1.#INF" : "1.#INF";
  if ((fraction & kQuietBit) == 0) return negative ? "-1.#SNAN" : "1.#SNAN";
  if (negative) return fraction == kQuietBit ? "-1.#IND" : "-1.#QNAN";
  return "1.#QNAN";
}

// Writes `out` and returns the position after it.
char* Put(char* at, std::string_view text) noexcept {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// The figures the calculator shows are mostly rounded to two decimals or fewer. When |value| is
// the double nearest to n / 100 for a whole n from 1 to 10^12 - 1, it lies within 2^-53 of that
// quotient, so its 17-digit figure differs from the quotient's (at most 12 significant digits,
// zeros after) by less than 12 units of the 17th digit, and the 13-digit rounding gives the
// quotient's own digits back: its text is n / 100 written out, in the plain form (from 0.01 to
// below 10^10). Writes that text and returns its length, or 0 for any other value.
std::size_t FormatHundredths(std::uint64_t bits, char* out) noexcept {
  const double magnitude = bit_cast<double>(bits & ~kSignBit);
  if (!(magnitude >= 0.01 && magnitude < 1e10)) return 0;
  const auto n = static_cast<std::uint64_t>(magnitude * 100.0 + 0.5);
  if (static_cast<double>(n) / 100.0 != magnitude) return 0;
  char* at = out;
  if ((bits & kSignBit) != 0) *at++ = '-';
  std::uint64_t whole = n / 100;
  const auto hundredths = static_cast<unsigned>(n % 100);
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  while (count > 0) *at++ = digits[--count];
  if (hundredths != 0) {
    *at++ = '.';
    *at++ = static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) *at++ = static_cast<char>('0' + hundredths % 10);
  }
  return static_cast<std::size_t>(at - out);
}

}  // namespace

std::size_t FormatNumber(double value, char (&out)[kNumberTextCapacity]) noexcept {
  const auto bits = bit_cast<std::uint64_t>(value);
  if ((bits & kExponentBits) == kExponentBits) {
    return static_cast<std::size_t>(Put(out, SpecialText(bits)) - out);
  }
  if ((bits & ~kSignBit) == 0) {
    out[0] = '0';
    return 1;
  }
  if (const std::size_t length = FormatHundredths(bits, out); length != 0) return length;
  const number_to_text::Decimal13 decimal = number_to_text::ThirteenDigits(bits);

  char digits[13];
  std::uint64_t rest = decimal.digits;
  for (int i = 12; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  int significant = 13;  // digits kept once the trailing zeros go; the first is never 0
  while (digits[significant - 1] == '0') --significant;
  const auto kept = [&](int from, int to) {  // digits [from, to) of the kept ones
    return std::string_view(digits + from, static_cast<std::size_t>(to - from));
  };

  char* at = out;
  if ((bits & kSignBit) != 0) *at++ = '-';
  const std::int32_t x = decimal.exponent;
  if (x < -4 || x >= 13) {
    *at++ = digits[0];
    if (significant > 1) {
      *at++ = '.';
      at = Put(at, kept(1, significant));
    }
    *at++ = 'e';
    *at++ = x < 0 ? '-' : '+';
    const std::int32_t magnitude = x < 0 ? -x : x;  // at most 324: three digits
    *at++ = static_cast<char>('0' + magnitude / 100);
    *at++ = static_cast<char>('0' + magnitude / 10 % 10);
    *at++ = static_cast<char>('0' + magnitude % 10);
  } else if (x >= 0) {
    const int whole = x + 1;  // zeros among these digits stay: they are whole-number places
    at = Put(at, kept(0, whole));
    if (significant > whole) {
      *at++ = '.';
      at = Put(at, kept(whole, significant));
    }
  } else {
    at = Put(at, "0.");
    for (std::int32_t zeros = -x - 1; zeros > 0; --zeros) *at++ = '0';
    at = Put(at, kept(0, significant));
  }
  return static_cast<std::size_t>(at - out);
}

Text NumberToText(double value) {
  char buffer[kNumberTextCapacity];
  const std::size_t length = FormatNumber(value, buffer);
  return Text::Copy(std::string_view(buffer, length));
}

}  // namespace quillorn

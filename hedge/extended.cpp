// The extended format in integer arithmetic, and the three value steps of the calculation built
// on it. Operands come from doubles (exponents -1074..1023), so quotients and sums stay within
// about 2^+-1100: far inside a 15-bit exponent, which is why no step here checks for overflow or
// underflow before ToDouble.
#include "hedge/extended.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "convert/wide.h"
#include "hedge/hedge.h"

namespace quillorn::extended {
namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kDoubleQuietBit = std::uint64_t{1} << 51;
constexpr std::uint64_t kDoubleSignBit = std::uint64_t{1} << 63;

std::uint64_t BitsOf(double value) noexcept {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double DoubleOf(std::uint64_t bits) noexcept {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

Extended MakeZero(bool negative) noexcept { return {Extended::Kind::kZero, negative, 0, 0}; }
Extended MakeInfinity(bool negative) noexcept {
  return {Extended::Kind::kInfinity, negative, 0, 0};
}
// The x87 "real indefinite": sign set, quiet, payload 0.
Extended DefaultNaN() noexcept { return {Extended::Kind::kNaN, true, 0, kDoubleQuietBit}; }

// Of two operands, at least one a not-a-number: the larger significand, the positive on a tie.
Extended PropagateNaN(const Extended& a, const Extended& b) noexcept {
  const bool a_nan = a.kind == Extended::Kind::kNaN;
  const bool b_nan = b.kind == Extended::Kind::kNaN;
  if (a_nan && b_nan) {
    if (a.significand != b.significand) return a.significand > b.significand ? a : b;
    return a.negative ? b : a;
  }
  return a_nan ? a : b;
}

// Rounds significand + fraction (fraction = the bits below it, as a 64-bit binary fraction) to
// nearest, ties to even, renormalizing a carry out of the top bit.
Extended RoundFinite(bool negative, std::int32_t exponent, std::uint64_t significand,
                     std::uint64_t fraction) noexcept {
  if (fraction > kTopBit || (fraction == kTopBit && (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {
      significand = kTopBit;
      ++exponent;
    }
  }
  return {Extended::Kind::kFinite, negative, exponent, significand};
}

using Wide = wide::U128;

// The significand at bits 126..63: one bit of headroom above, 63 bits below.
Wide Place(std::uint64_t significand) noexcept { return {significand >> 1, significand << 63}; }

// value >> count, with a 1 or-ed into bit 0 when any 1 bit was shifted out ("jamming").
Wide ShiftRightJamming(Wide value, std::uint32_t count) noexcept {
  if (count >= 128) return {0, value != Wide{} ? 1u : 0u};
  const auto places = static_cast<int>(count);
  const bool lost = wide::LowBits(value, places) != Wide{};
  return (value >> places) | Wide{0, lost ? 1u : 0u};
}

}  // namespace

Extended FromDouble(double value) noexcept {
  const std::uint64_t bits = BitsOf(value);
  const bool negative = (bits & kDoubleSignBit) != 0;
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & kFractionMask;
  if (biased == 0x7FF) {
    if (fraction == 0) return MakeInfinity(negative);
    return {Extended::Kind::kNaN, negative, 0, fraction | kDoubleQuietBit};
  }
  if (biased == 0) {
    if (fraction == 0) return MakeZero(negative);
    // Subnormal: fraction * 2^-1074, shifted up until its top bit is set.
    const int shift = std::countl_zero(fraction);
    return {Extended::Kind::kFinite, negative, -1011 - shift, fraction << shift};
  }
  return {Extended::Kind::kFinite, negative, biased - 1023,
          ((fraction | (std::uint64_t{1} << 52)) << 11)};
}

double ToDouble(const Extended& value) noexcept {
  const std::uint64_t sign = value.negative ? kDoubleSignBit : 0;
  const std::uint64_t infinity_bits = sign | (std::uint64_t{0x7FF} << 52);
  switch (value.kind) {
    case Extended::Kind::kZero:
      return DoubleOf(sign);
    case Extended::Kind::kInfinity:
      return DoubleOf(infinity_bits);
    case Extended::Kind::kNaN:
      return DoubleOf(infinity_bits | value.significand);
    case Extended::Kind::kFinite:
      break;
  }
  const std::int32_t exponent = value.exponent;
  if (exponent > 1023) return DoubleOf(infinity_bits);
  // Bits of the significand that do not fit: 11 for a normal double, more below 2^-1022 where
  // the subnormal grid is coarser. Below 2^-1075 everything rounds to zero.
  const std::int32_t drop = exponent >= -1022 ? 11 : 11 + (-1022 - exponent);
  if (drop > 64) return DoubleOf(sign);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  const std::uint64_t low_mask = drop == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << drop) - 1;
  const std::uint64_t low = value.significand & low_mask;
  std::uint64_t kept = drop == 64 ? 0 : value.significand >> drop;
  if (low > half || (low == half && (kept & 1) != 0)) ++kept;
  if (exponent < -1022) {
    // The subnormal encoding is the kept bits themselves; a carry into bit 52 gives exactly the
    // encoding of the smallest normal double.
    return DoubleOf(sign | kept);
  }
  std::int32_t biased = exponent + 1023;
  if (kept == (std::uint64_t{1} << 53)) {
    kept >>= 1;
    ++biased;
    if (biased >= 0x7FF) return DoubleOf(infinity_bits);
  }
  return DoubleOf(sign | (static_cast<std::uint64_t>(biased) << 52) | (kept & kFractionMask));
}

Extended Add(const Extended& a, const Extended& b) noexcept {
  using Kind = Extended::Kind;
  if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) return PropagateNaN(a, b);
  if (a.kind == Kind::kInfinity || b.kind == Kind::kInfinity) {
    if (a.kind == Kind::kInfinity && b.kind == Kind::kInfinity && a.negative != b.negative) {
      return DefaultNaN();
    }
    return a.kind == Kind::kInfinity ? a : b;
  }
  if (a.kind == Kind::kZero && b.kind == Kind::kZero) {
    // Rounding to nearest: -0 only when both are -0.
    return MakeZero(a.negative && b.negative);
  }
  if (a.kind == Kind::kZero) return b;
  if (b.kind == Kind::kZero) return a;

  // big has the larger magnitude.
  const bool a_bigger = a.exponent > b.exponent ||
                        (a.exponent == b.exponent && a.significand >= b.significand);
  const Extended& big = a_bigger ? a : b;
  const Extended& small = a_bigger ? b : a;
  // Both significands sit at bits 126..63 of a 128-bit number: bit 127 takes a carry, the 63
  // bits below hold what the smaller operand brings below the larger one's last bit. Whatever
  // is shifted out further down is jammed into bit 0, which keeps the rounding exact: after
  // normalization the rounding bit is at least 60 places above bit 0.
  const Wide big_bits = Place(big.significand);
  const Wide small_bits = ShiftRightJamming(
      Place(small.significand), static_cast<std::uint32_t>(big.exponent - small.exponent));
  const Wide sum = big.negative == small.negative ? big_bits + small_bits : big_bits - small_bits;
  // Exact cancellation gives +0 when rounding to nearest.
  if (sum.high == 0 && sum.low == 0) return MakeZero(false);
  const int leading = wide::CountLeadingZeros(sum);
  const Wide normalized = sum << leading;
  return RoundFinite(big.negative, big.exponent + 1 - leading, normalized.high, normalized.low);
}

Extended Divide(const Extended& a, const Extended& b) noexcept {
  using Kind = Extended::Kind;
  if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) return PropagateNaN(a, b);
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::kInfinity) {
    return b.kind == Kind::kInfinity ? DefaultNaN() : MakeInfinity(negative);
  }
  if (a.kind == Kind::kZero) return b.kind == Kind::kZero ? DefaultNaN() : MakeZero(negative);
  if (b.kind == Kind::kInfinity) return MakeZero(negative);
  if (b.kind == Kind::kZero) return MakeInfinity(negative);

  // The quotient of the significands, scaled so that it has exactly 64 bits: from [2^63, 2^64).
  const bool ordered = a.significand >= b.significand;
  const Wide dividend = ordered ? Place(a.significand) : Wide{a.significand, 0};
  std::uint64_t remainder = 0;
  const std::uint64_t quotient = wide::Divide(dividend, b.significand, remainder);
  // The remainder as a 64-bit fraction of the divisor, exact in what rounding needs: zero,
  // below a half, exactly a half, above a half.
  const std::uint64_t rest = b.significand - remainder;
  std::uint64_t fraction = 0;
  if (remainder == rest) {
    fraction = kTopBit;
  } else if (remainder > rest) {
    fraction = kTopBit + 1;
  } else if (remainder != 0) {
    fraction = 1;
  }
  return RoundFinite(negative, a.exponent - b.exponent - (ordered ? 0 : 1), quotient, fraction);
}

double DivideHundredByExtended(double x) noexcept {
  return ToDouble(Divide(FromDouble(100.0), FromDouble(x)));
}

double SumQuotientsExtended(double q1, double q2, double q3) noexcept {
  return ToDouble(Add(Add(FromDouble(q1), FromDouble(q2)), FromDouble(q3)));
}

namespace {

constexpr std::int32_t kBias = 1023;

std::int32_t BiasedExponent(std::uint64_t bits) noexcept {
  return static_cast<std::int32_t>((bits >> 52) & 0x7FF);
}

#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && \
    !defined(QUILLORN_WIDE_PORTABLE_ONLY) && !defined(FP_FAST_FMA)
// x86-64 processors have had a fused multiply-add for a decade, but a build for every x86-64
// cannot take it for granted: it is used where the processor says it has one.
#define QUILLORN_FUSED_AT_RUN_TIME 1
__attribute__((target("fma"))) double FusedResidual(double q, double x) noexcept {
  return std::fma(-q, x, 100.0);  // one rounding of a value that is a double: exact
}
bool HasFusedMultiplyAdd() noexcept {
  static const bool has = __builtin_cpu_supports("fma") != 0;
  return has;
}
#endif

// 100 - q * x exactly, for the rounded quotient q = 100 / x of odds within 2^+-500 (the residual
// of a rounded quotient is a double, and nothing here overflows or underflows).
double Residual(double q, double x) noexcept {
#if defined(QUILLORN_FUSED_AT_RUN_TIME)
  if (HasFusedMultiplyAdd()) return FusedResidual(q, x);
#endif
#if defined(FP_FAST_FMA)
  // One rounding of a value that is a double: exact.
  return std::fma(-q, x, 100.0);
#else
  // Dekker's exact product p + e = q * x from halves of 26 bits, each step one exact double
  // operation (the build never contracts them into fused ones).
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const auto split = [](double v, double& high, double& low) {
    const double c = kSplit * v;
    high = c - (c - v);
    low = v - high;
  };
  double qh, ql, xh, xl;
  split(q, qh, ql);
  split(x, xh, xl);
  const double p = q * x;
  const double e = ((qh * xh - p) + qh * xl + ql * xh) + ql * xl;
  // p lies within a factor two of 100, so 100 - p is exact, and so is the final difference,
  // whose exact value is the residual, a double.
  return (100.0 - p) - e;
#endif
}

}  // namespace

bool TryDivideHundredBy(double x, double& result) noexcept {
  const std::int32_t x_exponent = BiasedExponent(BitsOf(x));
  if (x_exponent < kBias - 500 || x_exponent > kBias + 500) return false;
  const double q = 100.0 / x;
  const double r = Residual(q, x);
  if (r == 0.0) {
    result = q;  // the quotient is exact
    return true;
  }
  const std::uint64_t q_bits = BitsOf(q);
  // A power of two has a gap below it half the gap above: not worth a case of its own.
  if ((q_bits & kFractionMask) == 0) return false;
  // The gap between q and its neighbours, 2^(e - 52): q lies far inside the normal range.
  const double gap = DoubleOf(static_cast<std::uint64_t>(BiasedExponent(q_bits) - 52) << 52);
  // |exact - q| = |r / x|. Safe while it stays below (1/2 - 2^-11) of the gap: then the 64-bit
  // rounding (at most 2^-12 of the gap away) stays strictly nearer q than the midpoint. The
  // bound computed here is at most (1/2 - 2^-10)(1 + 2^-53) of |x| * gap, below that.
  if (std::fabs(r) >= std::fabs(x) * (0.5 - 0x1p-10) * gap) return false;
  result = q;
  return true;
}

bool TrySumQuotients(double q1, double q2, double q3, double& result) noexcept {
  const std::uint64_t bits[3] = {BitsOf(q1), BitsOf(q2), BitsOf(q3)};
  std::int32_t low = 0x7FF;
  std::int32_t high = 0;
  for (const std::uint64_t b : bits) {
    const std::int32_t e = BiasedExponent(b);
    low = e < low ? e : low;
    high = e > high ? e : high;
  }
  // Normal terms only (biased exponent 1 to 2046; zeros, subnormals, infinities and
  // not-a-number fall out here), close enough together, far from the ends of the range.
  if (low < kBias - 900 || high > kBias + 900 || high - low > 8) return false;
  // Each term as an integer in units of 2^(low - 1075): below 2^61, so the sum of three stays
  // below 2^63 and is exact; so is each partial sum of the extended path (at most 63 bits).
  std::int64_t sum = 0;
  for (const std::uint64_t b : bits) {
    const auto units = static_cast<std::int64_t>(((b & kFractionMask) | (std::uint64_t{1} << 52))
                                                 << (BiasedExponent(b) - low));
    sum += (b & kDoubleSignBit) != 0 ? -units : units;
  }
  if (sum == 0) {
    result = 0.0;  // an exact cancellation gives +0 when rounding to nearest
    return true;
  }
  const std::uint64_t sign = sum < 0 ? kDoubleSignBit : 0;
  std::uint64_t magnitude = sum < 0 ? 0 - static_cast<std::uint64_t>(sum) : static_cast<std::uint64_t>(sum);
  // The significant bits of the magnitude, rounded to 53 (ties to even).
  const int width = 64 - std::countl_zero(magnitude);
  std::int32_t biased = low + (width - 53);
  if (width <= 53) {
    magnitude <<= 53 - width;
  } else {
    const int drop = width - 53;
    const std::uint64_t rest = magnitude & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    magnitude >>= drop;
    if (rest > half || (rest == half && (magnitude & 1) != 0)) {
      ++magnitude;
      if (magnitude == (std::uint64_t{1} << 53)) {
        magnitude >>= 1;
        ++biased;
      }
    }
  }
  result = DoubleOf(sign | (static_cast<std::uint64_t>(biased) << 52) | (magnitude & kFractionMask));
  return true;
}

}  // namespace quillorn::extended

namespace quillorn {

double DivideHundredBy(double x) noexcept {
  double q;
  if (extended::TryDivideHundredBy(x, q)) return q;
  return extended::DivideHundredByExtended(x);
}

double SumQuotients(double q1, double q2, double q3) noexcept {
  double s;
  if (extended::TrySumQuotients(q1, q2, q3, s)) return s;
  return extended::SumQuotientsExtended(q1, q2, q3);
}

double PercentOf(double r) noexcept {
  // r has at most 53 significant bits and 100 = 25 * 4 has 5, so the product has at most 58:
  // in the extended format it is exact, and its one rounding is the rounding to double. A plain
  // double multiplication rounds the exact product once too, overflow and subnormals included,
  // so it gives the same bits.
  return r * 100.0;
}

double ReturnRateOfQuotients(double q1, double q2, double q3) noexcept {
  return PercentOf(DivideHundredBy(SumQuotients(q1, q2, q3)));
}

double ReturnRate(double a, double b, double c) noexcept {
  return ReturnRateOfQuotients(DivideHundredBy(a), DivideHundredBy(b), DivideHundredBy(c));
}

}  // namespace quillorn

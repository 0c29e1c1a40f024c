#pragma once
// The extended format of the calculation, in integer arithmetic: a 64-bit significand and an
// exponent range so wide that no value of the calculation overflows or underflows in it. Every
// operation rounds to nearest, ties to even, at the 64th significant bit; ToDouble rounds once
// more, to double, with gradual underflow and overflow to infinity.
//
//   ToDouble(Divide(FromDouble(100.0), FromDouble(1.973))) -> 0x1.9579515ab2476p+5
//     (rounded to 64 bits the quotient lies exactly halfway between two doubles and goes to the
//     even one; one rounding of the exact quotient gives ...2475p+5)
//   ToDouble(Add(Add(FromDouble(1.0), FromDouble(0x1p-53)), FromDouble(0x1p-60)))
//     -> 0x1.0000000000001p+0 (both small terms are kept in 64 bits; adding in doubles gives 1.0)
//   Add(+inf, -inf) -> the default not-a-number (sign set, quiet, payload 0)
//   Add(-0.0, -0.0) -> -0.0     Add(x, -x) -> +0.0
//
// Not-a-number behaves as on the x87 unit: a double not-a-number is quieted when it enters the
// format; of two, the one with the larger significand wins, the positive one on a tie.
#include <cstdint>

namespace quillorn::extended {

struct Extended {
  enum class Kind : std::uint8_t { kZero, kFinite, kInfinity, kNaN };
  Kind kind = Kind::kZero;
  bool negative = false;
  // kFinite: the value is significand * 2^(exponent - 63), the top significand bit set.
  std::int32_t exponent = 0;
  // kFinite: as above. kNaN: the 52 fraction bits of the double, the quiet bit set.
  std::uint64_t significand = 0;
};

// The double exactly (a subnormal is normalized; a signalling not-a-number is quieted).
Extended FromDouble(double value) noexcept;
// Rounded to double, ties to even; beyond the double range +-infinity, below it the subnormal
// or zero that the rounding gives.
double ToDouble(const Extended& value) noexcept;
// a + b rounded to a 64-bit significand.
Extended Add(const Extended& a, const Extended& b) noexcept;
// a / b rounded to a 64-bit significand; x/0 -> +-inf, 0/0 and inf/inf -> default not-a-number.
Extended Divide(const Extended& a, const Extended& b) noexcept;

// The value steps of hedge.h in the extended format alone, the reference for the fast steps.
double DivideHundredByExtended(double x) noexcept;
double SumQuotientsExtended(double q1, double q2, double q3) noexcept;

// Fast steps in plain double and 64-bit integer arithmetic, taken only where their result is
// provably that of the extended format; false (and `result` untouched) where they cannot tell,
// and the caller takes the extended path. Ordinary odds and quotients almost always pass.
//
// TryDivideHundredBy: q = 100.0 / x rounded once, and the exact residual 100 - q * x (a fused
// multiply-add where the processor has one, else Dekker's exact product in doubles). Rounding
// first to 64 bits can only move q when the exact quotient lies within 2^-12 of a double's gap
// of the midpoint between q and its neighbour; any quotient closer than 2^-10 of the gap to it
// is left to the extended path (about 1 in 500), as are odds beyond 2^+-500 and a q that is a
// power of two with a residual.
//   TryDivideHundredBy(2.1)   -> true, 0x1.7cf3cf3cf3cf4p+5 (47.61904761904762)
//   TryDivideHundredBy(1.973) -> false (the 64-bit quotient is a tie between two doubles)
//   TryDivideHundredBy(0.0), (+-inf), (NaN), (1e-307) -> false
bool TryDivideHundredBy(double x, double& result) noexcept;
// TrySumQuotients: three finite non-zero terms whose exponents lie within 8 of each other (and
// inside 2^+-900) add up exactly in a 64-bit integer, so both 64-bit roundings are exact and
// the sum is rounded once, to nearest even, to double.
//   TrySumQuotients(47.61904761904762, 31.25, 28.571428571428573) -> true, 107.44047619047619
//   TrySumQuotients(1.0, -1.0, 0x1p-3) -> true, 0.125    TrySumQuotients(1.0, 0x1p-9, 1.0) -> false
//   a zero, infinity or not-a-number among them -> false
bool TrySumQuotients(double q1, double q2, double q3, double& result) noexcept;

}  // namespace quillorn::extended

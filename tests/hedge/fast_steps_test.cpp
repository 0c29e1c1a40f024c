// The fast value steps against the extended format: wherever a fast step answers, its bits are
// those of the extended path, on edge operands, on every odds with two or three decimals of a
// wide range and on random operands over the whole double range; and the steps the calculation
// uses (DivideHundredBy, SumQuotients) equal the extended path everywhere.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hedge/extended.h"
#include "hedge/hedge.h"
#include "tests/support/double_bits.h"

namespace quillorn {
namespace {

using extended::DivideHundredByExtended;
using extended::SumQuotientsExtended;
using extended::TryDivideHundredBy;
using extended::TrySumQuotients;

using quillorn::testing::Bits;
using quillorn::testing::FromBits;
using quillorn::testing::Hex;

// Counts how often the fast division answered and how often it differed from the extended one.
struct DivisionTally {
  int answered = 0;
  int declined = 0;
  int wrong = 0;

  void Check(double x) {
    const double expected = DivideHundredByExtended(x);
    double fast = 0.0;
    if (TryDivideHundredBy(x, fast)) {
      ++answered;
      if (Bits(fast) != Bits(expected) && ++wrong <= 10) {
        ADD_FAILURE() << "TryDivideHundredBy(" << Hex(x) << ") = " << Hex(fast) << ", extended "
                      << Hex(expected);
      }
    } else {
      ++declined;
    }
    if (Bits(DivideHundredBy(x)) != Bits(expected) && ++wrong <= 10) {
      ADD_FAILURE() << "DivideHundredBy(" << Hex(x) << ") = " << Hex(DivideHundredBy(x));
    }
  }
};

struct SumTally {
  int answered = 0;
  int declined = 0;
  int wrong = 0;

  void Check(double q1, double q2, double q3) {
    const double expected = SumQuotientsExtended(q1, q2, q3);
    double fast = 0.0;
    if (TrySumQuotients(q1, q2, q3, fast)) {
      ++answered;
      if (Bits(fast) != Bits(expected) && ++wrong <= 10) {
        ADD_FAILURE() << "TrySumQuotients(" << Hex(q1) << ", " << Hex(q2) << ", " << Hex(q3)
                      << ") = " << Hex(fast) << ", extended " << Hex(expected);
      }
    } else {
      ++declined;
    }
    if (Bits(SumQuotients(q1, q2, q3)) != Bits(expected) && ++wrong <= 10) {
      ADD_FAILURE() << "SumQuotients(" << Hex(q1) << ", " << Hex(q2) << ", " << Hex(q3) << ")";
    }
  }
};

TEST(FastDivision, AnswersOrDeclinesOnEdgeOperands) {
  struct Case {
    double x;
    bool answered;  // whether the fast step gives the result itself
  };
  const Case cases[] = {
      {2.1, true},
      {3.0, true},
      {-2.0, true},
      {800.0, true},       // 0.125: exact, a power of two with no residual
      {3.125, true},       // 32: the same
      {0x1p-500, true},    // the ends of the range it takes
      {0x1p+500, true},
      {0x1.fffffffffffffp+500, true},
      {0x1.fffffffffffffp-501, false},
      {0x1p+501, false},
      // The 64-bit quotient is a tie between two doubles (the extended path goes to even).
      {1.973, false},
      {7.569, false},
      {0.0, false},
      {-0.0, false},
      {FromBits(0x7FF0000000000000), false},
      {FromBits(0xFFF8000000000000), false},
      {0x1p-1074, false},
      {1e-307, false},
      {0x1.fffffffffffffp+1023, false},
  };
  DivisionTally tally;
  for (const Case& c : cases) {
    double q = 0.0;
    EXPECT_EQ(TryDivideHundredBy(c.x, q), c.answered) << Hex(c.x);
    tally.Check(c.x);
  }
  EXPECT_EQ(tally.wrong, 0);
}

TEST(FastDivision, EqualsTheExtendedPathOnEveryOddsWithTwoOrThreeDecimals) {
  DivisionTally tally;
  // 0.01 to 1000.00, and 1.000 to 100.000: every typical odds and many more.
  for (int h = 1; h <= 100000; ++h) tally.Check(static_cast<double>(h) / 100.0);
  for (int t = 1000; t <= 100000; ++t) tally.Check(static_cast<double>(t) / 1000.0);
  EXPECT_EQ(tally.wrong, 0);
  // The fast step takes all but a few: about one quotient in 500 lies near a midpoint.
  EXPECT_GT(tally.answered, 199000 * 99 / 100) << tally.declined << " declined";
  EXPECT_GT(tally.declined, 0);
}

TEST(FastDivision, EqualsTheExtendedPathOnRandomOperands) {
  std::mt19937_64 random(0x5eed'fa57'0001);
  DivisionTally tally;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t r = random();
    double x;
    switch (i % 4) {
      case 0:  // anything at all, not-a-number and infinities included
        x = FromBits(r);
        break;
      case 1:  // odds-sized values
        x = FromBits((r & 0x800FFFFFFFFFFFFF) | (std::uint64_t{1023 + (r >> 52) % 12} << 52));
        break;
      case 2:  // around the ends of the range the fast step takes
        x = FromBits((r & 0x800FFFFFFFFFFFFF) | (std::uint64_t{1023 - 503 + (r >> 53) % 6} << 52));
        break;
      default:  // few significant bits: exact quotients and quotients near midpoints
        x = FromBits((r & 0x800FFFF000000000) | (std::uint64_t{1023 + (r >> 54) % 8} << 52));
        break;
    }
    tally.Check(x);
  }
  EXPECT_EQ(tally.wrong, 0);
  EXPECT_GT(tally.answered, 100000);
}

TEST(FastSum, AnswersOrDeclinesOnEdgeOperands) {
  struct Case {
    double q1, q2, q3;
    bool answered;
  };
  const double inf = FromBits(0x7FF0000000000000);
  const Case cases[] = {
      {47.61904761904762, 31.25, 28.571428571428573, true},
      {40.0, DivideHundredBy(3.4), DivideHundredBy(2.6276141592332265), true},
      {1.0, -1.0, 0x1p-3, true},
      {2.5, 0.5, -3.0, true},  // an exact cancellation: +0
      {-2.5, -0.5, 3.0, true},
      // Exponents 8 apart at most: ties at the 53rd bit go to even.
      {1.0, 0x1p-8, 0x1.0000000000001p-8, true},
      {0x1.0000000000001p+0, 0x1p-8, 0x1p-8, true},
      {0x1.fffffffffffffp+0, 0x1.fffffffffffffp-8, 0x1.fffffffffffffp-8, true},
      {-0x1.fffffffffffffp+0, -0x1.fffffffffffffp+0, -0x1.fffffffffffffp-8, true},
      {1.0, 0x1p-9, 1.0, false},
      {1.0, 0x1p-53, 0x1p-60, false},
      {1.0, 2.0, 0.0, false},
      {-0.0, -0.0, -0.0, false},
      {inf, 2.0, 3.0, false},
      {FromBits(0xFFF8000000000000), 1.0, 1.0, false},
      {0x1p+900, 0x1p+900, 0x1p+900, true},
      {0x1p+901, 0x1p+900, 0x1p+900, false},
      {0x1p-900, 0x1p-900, 0x1p-900, true},
      {0x1p-901, 0x1p-900, 0x1p-900, false},
  };
  SumTally tally;
  for (const Case& c : cases) {
    double s = 0.0;
    EXPECT_EQ(TrySumQuotients(c.q1, c.q2, c.q3, s), c.answered)
        << Hex(c.q1) << ", " << Hex(c.q2) << ", " << Hex(c.q3);
    tally.Check(c.q1, c.q2, c.q3);
  }
  EXPECT_EQ(tally.wrong, 0);
}

TEST(FastSum, EqualsTheExtendedPathOnQuotientsAndRandomOperands) {
  std::mt19937_64 random(0x5eed'fa57'0002);
  std::uniform_int_distribution<int> hundredths(1, 100000);
  const auto quotient = [&] { return DivideHundredBy(static_cast<double>(hundredths(random)) / 100.0); };
  // A term near `v`: the same or a nearby exponent, any significand, either sign.
  const auto near = [&](double v) {
    const std::uint64_t r = random();
    const std::uint64_t exponent = (Bits(v) >> 52) & 0x7FF;
    const std::uint64_t shifted = exponent + (r >> 60) % 13 - 6;
    return FromBits((r & 0x800FFFFFFFFFFFFF) | ((shifted & 0x7FF) << 52));
  };
  SumTally tally;
  for (int i = 0; i < 200000; ++i) {
    switch (i % 4) {
      case 0:  // the quotients of three odds, as the calculation adds them
        tally.Check(quotient(), quotient(), quotient());
        break;
      case 1: {  // terms near each other, signs mixed
        const double q1 = FromBits(random());
        tally.Check(q1, near(q1), near(q1));
        break;
      }
      case 2: {  // a sum that cancels almost or wholly
        const double q1 = quotient();
        const double q2 = near(q1);
        tally.Check(q1, q2, -(q1 + q2) + near(q1) * 0x1p-40);
        break;
      }
      default: {  // few significant bits: many exact halves at the 53rd bit
        const std::uint64_t r = random();
        const double q1 = FromBits((r & 0x800FFF0000000000) | (std::uint64_t{1023} << 52));
        const double q2 = FromBits((r << 20 & 0x000FFF0000000001) | (std::uint64_t{1023 - (r >> 61)} << 52));
        const double q3 = FromBits((r << 9 & 0x800F000000000001) | (std::uint64_t{1015 + (r >> 60) % 9} << 52));
        tally.Check(q1, q2, q3);
        break;
      }
    }
  }
  EXPECT_EQ(tally.wrong, 0);
  EXPECT_GT(tally.answered, 100000);
}

}  // namespace
}  // namespace quillorn

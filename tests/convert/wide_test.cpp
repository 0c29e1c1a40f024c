// The 128-bit helper: exact products, divisions, shifts and comparisons on edge operands, and on
// random operands the portable path against a bit-by-bit model (on every target) and against the
// compiler's fast path (where there is one).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>

#include "convert/wide.h"

namespace quillorn::wide {

// Failures show both limbs.
void PrintTo(const U128& value, std::ostream* out) {
  *out << std::hex << "0x" << value.high << ":" << value.low << std::dec;
}

namespace {

// All 64 bits set; kTop below has only bit 63, the highest, set.
constexpr std::uint64_t kAll = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// The product from 16-bit pieces, one column at a time: slow and plainly right.
U128 ModelMultiply(std::uint64_t a, std::uint64_t b) {
  // Each product of two 16-bit pieces is below 2^32. Its low half goes to column i+j and its high
  // half to the next column. A column therefore gets at most eight additions, each below 2^16, and
  // cannot overflow.
  std::uint64_t columns[8] = {};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const std::uint64_t product = ((a >> (16 * i)) & 0xFFFF) * ((b >> (16 * j)) & 0xFFFF);
      columns[i + j] += product & 0xFFFF;
      columns[i + j + 1] += product >> 16;
    }
  }
  U128 result;
  std::uint64_t carry = 0;
  // Carries run from the lowest column up, keeping 16 bits per column. Columns 0-3 fill the low
  // word and 4-7 the high word. For a = b = 0xFFFF, column 0 holds 0x0001 and column 1 holds
  // 0xFFFE, so low = 0xFFFE0001. The carry after column 7 is zero because the product is below
  // 2^128.
  for (int k = 0; k < 8; ++k) {
    const std::uint64_t column = columns[k] + carry;
    const std::uint64_t piece = column & 0xFFFF;
    carry = column >> 16;
    if (k < 4) {
      result.low |= piece << (16 * k);
    } else {
      result.high |= piece << (16 * (k - 4));
    }
  }
  return result;
}

// Restoring division one bit at a time.
std::uint64_t ModelDivide(U128 dividend, std::uint64_t divisor, std::uint64_t& remainder) {
  U128 rest;
  std::uint64_t quotient = 0;
  // Walks the dividend's 128 bits from the top, shifting each into rest. Rest stays below the
  // divisor after every step, so after a shift it is below twice the divisor and one subtraction
  // restores the bound.
  for (int bit = 127; bit >= 0; --bit) {
    const bool top = (rest.high >> 63) != 0;
    rest = rest << 1;
    rest.low |= ((dividend >> bit).low & 1);
    if (top || rest >= U128{0, divisor}) {
      rest = rest - U128{0, divisor};
      // Only the last 64 of the 128 quotient bits survive the shifts. The dividends used here have
      // a high word below the divisor, so the true quotient is below 2^64 and the bits shifted out
      // are zero.
      quotient = (quotient << 1) | 1;
    } else {
      quotient <<= 1;
    }
  }
  // Rest is below the divisor, so its high word is zero.
  remainder = rest.low;
  return quotient;
}

// Operands where carries, estimates and corrections have their edges.
std::uint64_t EdgeOperand(std::mt19937_64& engine, int kind) {
  // Kinds: 0 any value, 1 within 255 of all ones, 2 below 2^32, 3 only bits 32-47, 4 the top bit
  // plus up to 16 low bits, 5 a single power of two, 6 the low 32 bits set with one random bit
  // cleared, 7 a random value shifted right by a random count.
  switch (kind % 8) {
    case 0: return engine();
    case 1: return kAll - (engine() & 0xFF);
    case 2: return engine() & 0xFFFFFFFF;
    case 3: return (engine() & 0xFFFF) << 32;
    case 4: return kTop + (engine() & 0xFFFF);
    case 5: return std::uint64_t{1} << (engine() % 64);
    case 6: return (engine() | 0xFFFFFFFF) & ~(std::uint64_t{1} << (engine() % 64));
    default: return engine() >> (engine() % 64);
  }
}

// A divisor above zero and a dividend whose high word lies below it.
struct DivisionCase {
  U128 dividend;
  std::uint64_t divisor;
};
DivisionCase EdgeDivision(std::mt19937_64& engine, int i) {
  std::uint64_t divisor = EdgeOperand(engine, i);
  // Kinds such as 2, 3 and 7 can give zero, and a division by zero has no quotient.
  if (divisor == 0) divisor = 1;
  // A high word below the divisor keeps the quotient within 64 bits.
  std::uint64_t high = engine() % divisor;
  // Every third case takes a high word within four of divisor - 1, where quotients come nearest
  // 2^64. For a divisor below 4 the modulus shrinks to the divisor so the subtraction cannot wrap;
  // divisor 2 gives high 1 or 0.
  if (i % 3 == 1) high = divisor - 1 - (engine() % (divisor < 4 ? divisor : 4));
  // Kind i / 8 with the divisor's kind i makes every pair of kinds meet within 64 consecutive
  // values of i.
  std::uint64_t low = EdgeOperand(engine, i / 8);
  // Every fifth case sets the low word to all ones above a random low byte.
  if (i % 5 == 1) low = ~(engine() & 0xFF);
  return {{high, low}, divisor};
}

// Iterations of the portable comparison; the fast path comparison runs four times as many.
constexpr int kRandomRuns = 100000;

TEST(Wide, ProductsOfEdgeOperands) {
  struct Case {
    std::uint64_t a, b;
    U128 product;
  };
  const Case cases[] = {
      {0, kAll, {0, 0}},
      {1, kAll, {0, kAll}},
      {kAll, kAll, {kAll - 1, 1}},
      {std::uint64_t{1} << 32, std::uint64_t{1} << 32, {1, 0}},
      {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},
      {kTop, 2, {1, 0}},
      {kTop, kTop, {std::uint64_t{1} << 62, 0}},
      {1000000000000, 1000000000000, {0xD3C2, 0x1BCECCEDA1000000}},  // 10^24
      {0x123456789ABCDEF0, 0x0FEDCBA987654321, {0x0121FA00AD77D742, 0x2236D88FE5618CF0}},
  };
  // The model is checked against the table as well, because the random test relies on it.
  for (const Case& c : cases) {
    EXPECT_EQ(portable::Multiply(c.a, c.b), c.product) << std::hex << c.a << " * " << c.b;
    EXPECT_EQ(Multiply(c.a, c.b), c.product) << std::hex << c.a << " * " << c.b;
    EXPECT_EQ(ModelMultiply(c.a, c.b), c.product) << std::hex << c.a << " * " << c.b;
  }
}

TEST(Wide, DivisionsOfEdgeOperands) {
  struct Case {
    U128 dividend;
    std::uint64_t divisor;
    std::uint64_t quotient, remainder;
  };
  const Case cases[] = {
      {{1, 0}, 3, 0x5555555555555555, 1},
      {{0, 7}, 1, 7, 0},
      {{0, kAll}, kAll, 1, 0},
      {{kAll - 1, kAll}, kAll, kAll, kAll - 1},  // the largest quotient and remainder
      {{kTop - 1, kAll}, kTop, kAll, kTop - 1},
      {{0x7FFFFFFF, 0}, 0x80000000, 0xFFFFFFFE00000000, 0},
      {{0, 0}, 5, 0, 0},
      {{0xD3C2, 0x1BCECCEDA1000000}, 1000000000000, 1000000000000, 0},  // 10^24 / 10^12
      {{0xD3C2, 0x1BCECCEDA1000001}, 1000000000000, 1000000000000, 1},
  };
  for (const Case& c : cases) {
    // No case expects this value, so a path that never writes the remainder fails.
    std::uint64_t remainder = 12345;
    EXPECT_EQ(portable::Divide(c.dividend, c.divisor, remainder), c.quotient) << c.divisor;
    EXPECT_EQ(remainder, c.remainder) << c.divisor;
    remainder = 12345;
    EXPECT_EQ(Divide(c.dividend, c.divisor, remainder), c.quotient) << c.divisor;
    EXPECT_EQ(remainder, c.remainder) << c.divisor;
    remainder = 12345;
    EXPECT_EQ(ModelDivide(c.dividend, c.divisor, remainder), c.quotient) << c.divisor;
    EXPECT_EQ(remainder, c.remainder) << c.divisor;
  }
}

TEST(Wide, ShiftsMasksAndComparisons) {
  const U128 x{0x0123456789ABCDEF, 0xFEDCBA9876543210};
  EXPECT_EQ(x << 0, x);
  EXPECT_EQ(x >> 0, x);
  EXPECT_EQ(x << 4, (U128{0x123456789ABCDEFF, 0xEDCBA98765432100}));
  EXPECT_EQ(x >> 4, (U128{0x00123456789ABCDE, 0xFFEDCBA987654321}));
  EXPECT_EQ(x << 64, (U128{0xFEDCBA9876543210, 0}));
  EXPECT_EQ(x >> 64, (U128{0, 0x0123456789ABCDEF}));
  EXPECT_EQ(x << 68, (U128{0xEDCBA98765432100, 0}));
  EXPECT_EQ(x >> 68, (U128{0, 0x00123456789ABCDE}));
  // The lowest bit of x is 0, so shifting it to the top leaves nothing.
  EXPECT_EQ(x << 127, (U128{0, 0}));
  EXPECT_EQ((U128{0, 1}) << 127, (U128{kTop, 0}));
  EXPECT_EQ((U128{kTop, 0}) >> 127, (U128{0, 1}));
  EXPECT_EQ(LowBits(x, 0), (U128{0, 0}));
  EXPECT_EQ(LowBits(x, 8), (U128{0, 0x10}));
  EXPECT_EQ(LowBits(x, 64), (U128{0, 0xFEDCBA9876543210}));
  // 72 low bits keep the whole low word and the lowest byte of the high word, 0xEF.
  EXPECT_EQ(LowBits(x, 72), (U128{0xEF, 0xFEDCBA9876543210}));
  EXPECT_EQ(LowBits(x, 128), x);
  EXPECT_EQ(CountLeadingZeros(U128{}), 128);
  EXPECT_EQ(CountLeadingZeros(U128{0, 1}), 127);
  // The top byte 0x01 has seven zero bits above its one.
  EXPECT_EQ(CountLeadingZeros(x), 7);
  EXPECT_EQ((U128{0, kAll} + U128{0, 1}), (U128{1, 0}));
  EXPECT_EQ((U128{1, 0} - U128{0, 1}), (U128{0, kAll}));
  EXPECT_EQ((U128{} - U128{0, 1}), (U128{kAll, kAll}));  // wraps
  EXPECT_TRUE((U128{1, 0}) > (U128{0, kAll}));
  EXPECT_TRUE((U128{1, 2}) < (U128{1, 3}));
  EXPECT_FALSE((U128{1, 3}) < (U128{1, 3}));
  EXPECT_TRUE((U128{2, 0}) >= (U128{1, kAll}));
}

// Usable in constant expressions, where the tables of powers are built.
static_assert(Multiply(kAll, kAll) == U128{kAll - 1, 1});
// An immediately called lambda gives Divide a local variable for its remainder out-parameter
// inside a constant expression.
static_assert([] {
  std::uint64_t remainder = 0;
  return Divide(U128{1, 0}, 3, remainder) == 0x5555555555555555 && remainder == 1;
}());

TEST(Wide, PortablePathMatchesTheBitByBitModel) {
  // A fixed seed repeats the same operands on every run. The loop stops after ten failures so the
  // output stays readable.
  std::mt19937_64 engine(8);
  int failures = 0;
  for (int i = 0; i < kRandomRuns && failures < 10; ++i) {
    const std::uint64_t a = EdgeOperand(engine, i);
    // Kind i / 8 against a's kind i pairs every kind of a with every kind of b over 64 consecutive
    // runs.
    const std::uint64_t b = EdgeOperand(engine, i / 8);
    if (portable::Multiply(a, b) != ModelMultiply(a, b)) {
      ++failures;
      ADD_FAILURE() << std::hex << a << " * " << b;
    }
    const DivisionCase d = EdgeDivision(engine, i);
    std::uint64_t got_rest = 0, want_rest = 0;
    const std::uint64_t got = portable::Divide(d.dividend, d.divisor, got_rest);
    const std::uint64_t want = ModelDivide(d.dividend, d.divisor, want_rest);
    if (got != want || got_rest != want_rest) {
      ++failures;
      ADD_FAILURE() << std::hex << d.dividend.high << ":" << d.dividend.low << " / " << d.divisor
                    << " gave " << got << " rest " << got_rest;
    }
  }
}

#if defined(QUILLORN_WIDE_FAST_PATH)
TEST(Wide, FastPathMatchesThePortablePath) {
  // A different seed from the portable test, with four times the runs, so these operands are not
  // the ones the model already checked.
  std::mt19937_64 engine(42);
  int failures = 0;
  for (int i = 0; i < 4 * kRandomRuns && failures < 10; ++i) {
    const std::uint64_t a = EdgeOperand(engine, i);
    const std::uint64_t b = EdgeOperand(engine, i / 8);
    if (fast::Multiply(a, b) != portable::Multiply(a, b)) {
      ++failures;
      ADD_FAILURE() << std::hex << a << " * " << b;
    }
    const DivisionCase d = EdgeDivision(engine, i);
    std::uint64_t fast_rest = 0, portable_rest = 0;
    const std::uint64_t fast_quotient = fast::Divide(d.dividend, d.divisor, fast_rest);
    const std::uint64_t portable_quotient = portable::Divide(d.dividend, d.divisor, portable_rest);
    if (fast_quotient != portable_quotient || fast_rest != portable_rest) {
      ++failures;
      ADD_FAILURE() << std::hex << d.dividend.high << ":" << d.dividend.low << " / " << d.divisor
                    << " fast " << fast_quotient << " rest " << fast_rest << ", portable "
                    << portable_quotient << " rest " << portable_rest;
    }
  }
}
#endif

}  // namespace
}  // namespace quillorn::wide

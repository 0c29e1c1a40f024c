#pragma once
// A fixed-size unsigned big integer on 64-bit limbs, for the exact decisions of text to number
// and number to text and for the tables of powers they scale by, built at compile time. 2048 bits
// hold everything either needs (2^1024 while a table is built; an exact comparison needs about
// 1240 bits); nothing is allocated.
//
//   BigInteger(5).MultiplyPowerOfFive(2)       -> 125
//   BigInteger::PowerOfTwo(64).DivideSmall(3)  -> 0x5555555555555555
//   BigInteger(wide::U128{1, 0}).BitLength()   -> 65
#include <bit>
#include <cstdint>

#include "convert/wide.h"

namespace quillorn::convert_detail {

class BigInteger {
 public:
  static constexpr int kLimbs = 32;  // 64-bit limbs, least significant first

  constexpr BigInteger() = default;
  constexpr explicit BigInteger(std::uint64_t value) : BigInteger(wide::U128{0, value}) {}
  constexpr explicit BigInteger(wide::U128 value) {
    limbs_[0] = value.low;
    limbs_[1] = value.high;
    size_ = 2;
    Trim();
  }

  // 2^exponent, for 0 <= exponent < 64 * kLimbs.
  static constexpr BigInteger PowerOfTwo(int exponent) {
    BigInteger b;
    b.size_ = exponent / 64 + 1;
    b.limbs_[exponent / 64] = std::uint64_t{1} << (exponent % 64);
    return b;
  }

  // *this *= factor.
  constexpr BigInteger& MultiplySmall(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const wide::U128 v = wide::Multiply(limbs_[i], factor) + wide::U128{0, carry};
      limbs_[i] = v.low;
      carry = v.high;
    }
    if (carry != 0) limbs_[size_++] = carry;
    Trim();
    return *this;
  }

  // *this *= 5^exponent, exponent >= 0.
  constexpr BigInteger& MultiplyPowerOfFive(int exponent) {
    constexpr std::uint64_t kFiveTo27 = 7450580596923828125u;  // the largest power of five in 64 bits
    for (; exponent >= 27; exponent -= 27) MultiplySmall(kFiveTo27);
    std::uint64_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    if (rest != 1) MultiplySmall(rest);
    return *this;
  }

  // *this = floor(*this / divisor), divisor > 0.
  constexpr BigInteger& DivideSmall(std::uint64_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      limbs_[i] = wide::Divide(wide::U128{remainder, limbs_[i]}, divisor, remainder);
    }
    Trim();
    return *this;
  }

  // *this <<= bits, bits >= 0; the result must fit.
  constexpr BigInteger& ShiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return *this;
    const int whole = bits / 64;
    const int rest = bits % 64;
    if (rest != 0) {
      std::uint64_t carry = 0;
      for (int i = 0; i < size_; ++i) {
        const std::uint64_t v = limbs_[i];
        limbs_[i] = (v << rest) | carry;
        carry = v >> (64 - rest);
      }
      if (carry != 0) limbs_[size_++] = carry;
    }
    if (whole != 0) {
      for (int i = size_ - 1; i >= 0; --i) limbs_[i + whole] = limbs_[i];
      for (int i = 0; i < whole; ++i) limbs_[i] = 0;
      size_ += whole;
    }
    return *this;
  }

  // Number of significant bits; 0 for zero.
  constexpr int BitLength() const {
    if (size_ == 0) return 0;
    return 64 * size_ - std::countl_zero(limbs_[size_ - 1]);
  }

  // The 64 bits starting at bit `position` (may be negative: zeros come in from below).
  constexpr std::uint64_t Bits64(int position) const {
    if (position <= -64) return 0;
    if (position < 0) return Limb(0) << -position;
    const int index = position / 64;
    const int within = position % 64;
    if (within == 0) return Limb(index);
    return (Limb(index) >> within) | (Limb(index + 1) << (64 - within));
  }

  // -1, 0 or +1 as a is less than, equal to or greater than b.
  friend constexpr int Compare(const BigInteger& a, const BigInteger& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  constexpr std::uint64_t Limb(int index) const { return index < size_ ? limbs_[index] : 0; }
  constexpr void Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::uint64_t limbs_[kLimbs] = {};
  int size_ = 0;  // limbs in use; the top one is nonzero
};

}  // namespace quillorn::convert_detail

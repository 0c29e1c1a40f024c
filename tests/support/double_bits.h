#pragma once
// A double's bits, and a double written so that two that differ in one bit read differently.
//   Bits(1.0) -> 0x3FF0000000000000     FromBits(0x3FF0000000000000) -> 1.0
//   Hex(1.0)  -> "0x1p+0 (3ff0000000000000)"
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "convert/bit_cast.h"

namespace quillorn::testing {

inline std::uint64_t Bits(double value) { return quillorn::bit_cast<std::uint64_t>(value); }

inline double FromBits(std::uint64_t bits) { return quillorn::bit_cast<double>(bits); }

inline std::string Hex(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a (%016" PRIx64 ")", value, Bits(value));
  return buffer;
}

}  // namespace quillorn::testing

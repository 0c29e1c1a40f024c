// A browser's reading of code page 936 made into Windows's table (ui/code_page_936_pairs.h).
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "ui/code_page_936_bytes.h"
#include "ui/code_page_936_pairs.h"
#include "ui/code_page_936_table.h"

namespace quillorn::ui {
namespace {

using code_page_936_table::kChecksum;
using code_page_936_table::kRestPairs;

// The place of a pair in the table, and the pair at a place.
std::size_t PairIndex(unsigned lead, unsigned trail) noexcept {
  return (lead - 0x81u) * 190u + (trail < 0x7F ? trail - 0x40u : trail - 0x41u);
}
unsigned TrailAt(std::size_t column) noexcept {
  return static_cast<unsigned>(column < 0x3F ? column + 0x40 : column + 0x41);
}

// Windows's private-use character of a pair in one of the three user-defined areas, or 0.
char16_t UserDefined(unsigned lead, unsigned trail) noexcept {
  if (lead >= 0xAA && lead <= 0xAF && trail >= 0xA1) {
    return static_cast<char16_t>(0xE000 + (lead - 0xAA) * 94 + (trail - 0xA1));
  }
  if (lead >= 0xF8 && lead <= 0xFE && trail >= 0xA1) {
    return static_cast<char16_t>(0xE234 + (lead - 0xF8) * 94 + (trail - 0xA1));
  }
  if (lead >= 0xA1 && lead <= 0xA7 && trail <= 0xA0) {
    // Row by row, 96 trail bytes to a row (0x40-0xA0 without 0x7F).
    return static_cast<char16_t>(0xE4C6 + (lead - 0xA1) * 96 +
                                 (trail < 0x7F ? trail - 0x40 : trail - 0x41));
  }
  return 0;
}

bool IsRestPair(unsigned pair) noexcept {
  return std::binary_search(std::begin(kRestPairs), std::end(kRestPairs), pair);
}

}  // namespace

bool IsCodePage936Table(std::span<const char16_t, kCodePage936PairCount> pairs) noexcept {
  std::uint32_t value = 0x811C9DC5u;
  for (const char16_t unit : pairs) {
    for (const unsigned byte : {unit & 0xFFu, static_cast<unsigned>(unit) >> 8}) {
      value = (value ^ byte) * 0x01000193u;
    }
  }
  return value == kChecksum;
}

bool RepairDecodedPairs(CodePage936Pairs decoded) noexcept {
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    const unsigned lead = 0x81 + static_cast<unsigned>(i / 190);
    if (const char16_t unit = UserDefined(lead, TrailAt(i % 190))) decoded[i] = unit;
  }
  char16_t rest = 0xE766;
  for (const unsigned pair : kRestPairs) decoded[PairIndex(pair >> 8, pair & 0xFF)] = rest++;
  return IsCodePage936Table(decoded);
}

bool DecodesAsCodePage936OnTheWeb(std::string_view bytes) noexcept {
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t width = CharacterWidth(bytes, i);
    if (width == 1 && lead >= 0x81) return false;  // 0xFF, or no character
    if (width == 2) {
      const unsigned trail = static_cast<unsigned char>(bytes[i + 1]);
      if (UserDefined(lead, trail) != 0 || IsRestPair(lead << 8 | trail)) return false;
    }
    i += width;
  }
  return true;
}

}  // namespace quillorn::ui

#include "ui/code_page_936.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "ui/code_page_936_bytes.h"
#include "ui/code_page_936_pairs.h"
#include "ui/unencodable.h"

namespace quillorn::ui {
namespace {

// The two single bytes above ASCII that are characters: the euro sign, and 0xFF, which Windows
// reads as a private-use character.
constexpr unsigned char kEuroByte = 0x80;
constexpr char16_t kEuro = u'\u20AC';
constexpr unsigned char kLastByte = 0xFF;
constexpr char16_t kLastByteCharacter = u'\uF8F5';

// The place of a two-byte character in the table (its shape checked by CharacterWidth).
std::size_t PairIndex(unsigned char lead, unsigned char trail) noexcept {
  const std::size_t column = trail < 0x7F ? trail - 0x40u : trail - 0x41u;
  return (lead - 0x81u) * 190u + column;
}

// One character of 0x80 and above (one byte, or a lead and a trail byte) appended to `out`;
// false when code page 936 has no character there.
bool DecodePiece(std::string_view piece, std::u16string& out) {
  const auto lead = static_cast<unsigned char>(piece[0]);
  if (piece.size() == 1) {
    if (lead == kEuroByte) {
      out.push_back(kEuro);
    } else if (lead == kLastByte) {
      out.push_back(kLastByteCharacter);
    } else {
      return false;
    }
    return true;
  }
  out.push_back(CodePage936PairTable()[PairIndex(lead, static_cast<unsigned char>(piece[1]))]);
  return true;
}

// The code of each character from U+0080 to U+FFFF that code page 936 holds (lead * 256 +
// trail, or its single byte), 0 for the others: the table read backwards, made once on the first
// use (128 KiB).
const std::array<std::uint16_t, 0x10000>& CodesByCharacter() {
  static const auto codes = [] {
    auto made = std::make_unique<std::array<std::uint16_t, 0x10000>>();
    made->fill(0);
    const char16_t* const pairs = CodePage936PairTable();
    std::size_t i = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        (*made)[pairs[i++]] = static_cast<std::uint16_t>(lead << 8 | trail);
      }
    }
    (*made)[kEuro] = kEuroByte;
    (*made)[kLastByteCharacter] = kLastByte;
    return made;
  }();
  return *codes;
}

}  // namespace

std::u16string FromCodePage936(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  DecodeByteByByte(bytes, out, &DecodePiece);
  return out;
}

bool HeldByCodePage936(char16_t c) { return c >= 0x80 && CodesByCharacter()[c] != 0; }

std::string ToCodePage936(std::u16string_view text) {
  if (std::optional<std::string> ascii = AsciiToCodePage936(text)) return *std::move(ascii);
  // The shared rule first: what code page 936 cannot hold becomes '?', U+0000 a space; every
  // character left has a code.
  const std::optional<std::u16string> prepared = PrepareForCodePage936(text, &HeldByCodePage936);
  const std::u16string_view ready = prepared ? std::u16string_view(*prepared) : text;
  const std::array<std::uint16_t, 0x10000>& codes = CodesByCharacter();
  std::string out;
  out.reserve(ready.size() * 2);
  for (const char16_t c : ready) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    const std::uint16_t code = codes[c];
    if (code == 0) {  // never: every character left has a place
      out.push_back('?');
      continue;
    }
    if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
  }
  return out;
}

}  // namespace quillorn::ui

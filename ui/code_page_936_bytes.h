#pragma once
// How code page 936 bytes fall into characters, the same for every front-end's converter: a byte
// below 0x80 is an ASCII character by itself; a lead byte 0x81-0xFE followed by a trail byte
// 0x40-0xFE other than 0x7F begins a two-byte character; any other byte of 0x80 and above stands
// alone (the euro sign 0x80, the private-use character 0xFF, or a byte no character begins
// with).
//
//   IsAscii("2.10") -> true             IsAscii("\xB8\xC5") -> false
//   CharacterWidth("\xB8\xC5", 0) -> 2  CharacterWidth("\xB8", 0) -> 1   (cut off at the end)
//   CharacterWidth("\x81" "1", 0) -> 1  (0x31 is no trail byte)
//
//   DecodeByteByByte("a\x81", out, decode) -> out = u"a\uFFFD"   (each piece the converter
//   DecodeByteByByte("\xB8\xC5\x81\xB8\xC5", ...) -> u"概\uFFFD概"  refuses is one U+FFFD;
//                                                                    nothing after it is lost)
//
//   AsciiToCodePage936(u"2.10")         -> "2.10"
//   AsciiToCodePage936(u"2.5\u00003")   -> "2.5 3"   (U+0000 becomes the space the box shows: a
//                                                    zero byte would end the text early)
//   AsciiToCodePage936(u"概")           -> none      (not all ASCII: the converter's work)
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillorn::ui {

inline bool IsAscii(std::string_view bytes) noexcept {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// 2 when a two-byte character begins at `i`, else 1.
inline std::size_t CharacterWidth(std::string_view bytes, std::size_t i) noexcept {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  if (lead < 0x81 || lead > 0xFE || i + 1 >= bytes.size()) return 1;
  const auto trail = static_cast<unsigned char>(bytes[i + 1]);
  return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

// Reads `bytes` one character at a time into `out` (a string of UTF-16 units, appended to with
// push_back): ASCII as itself, each other piece through `decode(piece, out)`, which appends the
// piece's character and returns true, or returns false to have U+FFFD appended instead.
template <class Out, class Decode>
void DecodeByteByByte(std::string_view bytes, Out& out, Decode&& decode) {
  using Unit = typename Out::value_type;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t width = CharacterWidth(bytes, i);
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out.push_back(static_cast<Unit>(lead));
    } else if (!decode(bytes.substr(i, width), out)) {
      out.push_back(static_cast<Unit>(u'\uFFFD'));
    }
    i += width;
  }
}

// The code page 936 bytes of an all-ASCII UTF-16 text, U+0000 as a space; none otherwise.
inline std::optional<std::string> AsciiToCodePage936(std::u16string_view text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0x80) return std::nullopt;
    out[i] = c == 0 ? ' ' : static_cast<char>(c);
  }
  return out;
}

}  // namespace quillorn::ui

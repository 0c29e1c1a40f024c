// UTF-8 files: checked strictly here, converted through the window's own code page 936 boundary,
// so that a field and a box holding the same characters give the calculation the same bytes.
#include "batch/box_text.h"
#include "batch/codec.h"

namespace quillorn::batch {
namespace {

constexpr std::string_view kUtf8Names[5] = {"返还概率1", "返还概率2", "结果1", "结果2", "结果3"};

// Length of the valid UTF-8 sequence at `i` (shortest form, no surrogate, at most U+10FFFF), or 0.
std::size_t SequenceLength(std::string_view b, std::size_t i) noexcept {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
  const unsigned char c = at(i);
  const std::size_t left = b.size() - i;
  const auto cont = [&](std::size_t k) { return (at(k) & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) return left >= 2 && cont(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3 || !cont(i + 1) || !cont(i + 2)) return 0;
    if (c == 0xE0 && at(i + 1) < 0xA0) return 0;   // overlong
    if (c == 0xED && at(i + 1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
    if (c == 0xF0 && at(i + 1) < 0x90) return 0;  // overlong
    if (c == 0xF4 && at(i + 1) >= 0x90) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

// Valid UTF-8 as UTF-16, every character kept (a byte order mark at the start too, which a box
// keeps and some decoders drop).
std::u16string Utf16Of(std::string_view b) {
  std::u16string out;
  out.reserve(b.size());
  for (std::size_t i = 0; i < b.size();) {
    const auto c = static_cast<unsigned char>(b[i]);
    const auto cont = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(b[i + k]) & 0x3F); };
    char32_t code;
    if (c < 0x80) {
      code = c;
      i += 1;
    } else if (c < 0xE0) {
      code = (static_cast<char32_t>(c & 0x1F) << 6) | cont(1);
      i += 2;
    } else if (c < 0xF0) {
      code = (static_cast<char32_t>(c & 0x0F) << 12) | (cont(1) << 6) | cont(2);
      i += 3;
    } else {
      code = (static_cast<char32_t>(c & 0x07) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
      i += 4;
    }
    if (code >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

class Utf8Codec final : public FieldCodec {
 public:
  std::size_t FindInvalid(std::string_view bytes) const override {
    std::size_t i = FirstNonAscii(bytes);
    while (i < bytes.size()) {
      if (static_cast<unsigned char>(bytes[i]) < 0x80) {
        ++i;
        continue;
      }
      const std::size_t length = SequenceLength(bytes, i);
      if (length == 0) return i;
      i += length;
    }
    return std::string_view::npos;
  }
  void ToBoxText(std::string_view bytes, std::string& out) const override {
    if (FirstNonAscii(bytes) == bytes.size()) {
      CopyZeroAsSpace(bytes, out);
      return;
    }
    out = BoxTextOf(Utf16Of(bytes));
  }
  bool SameAsBoxText(std::string_view bytes) const noexcept override {
    return FirstNonAscii(bytes) == bytes.size() && !HasZeroByte(bytes);
  }
  std::string_view ResultName(std::size_t column) const override { return kUtf8Names[column]; }
  std::string_view Name() const override { return "UTF-8"; }
};

}  // namespace

std::unique_ptr<FieldCodec> MakeUtf8Codec() { return std::make_unique<Utf8Codec>(); }

}  // namespace quillorn::batch

// Code page 936 files: the fields already are the calculation's bytes.
#include "batch/codec.h"

#include <cstring>

namespace quillorn::batch {
namespace {

// 返还概率1 返还概率2 结果1 结果2 结果3 in code page 936.
constexpr std::string_view kGbkNames[5] = {
    "\xB7\xB5\xBB\xB9\xB8\xC5\xC2\xCA" "1", "\xB7\xB5\xBB\xB9\xB8\xC5\xC2\xCA" "2",
    "\xBD\xE1\xB9\xFB" "1", "\xBD\xE1\xB9\xFB" "2", "\xBD\xE1\xB9\xFB" "3"};

class GbkCodec final : public FieldCodec {
 public:
  // ASCII, 0x80 (the euro sign of code page 936), or a lead byte 81-FE with a trail byte
  // 40-7E or 80-FE.
  std::size_t FindInvalid(std::string_view bytes) const override {
    std::size_t i = FirstNonAscii(bytes);
    while (i < bytes.size()) {
      const auto lead = static_cast<unsigned char>(bytes[i]);
      if (lead < 0x80) {
        ++i;
        continue;
      }
      if (lead == 0x80) {
        ++i;
        continue;
      }
      if (lead == 0xFF || i + 1 >= bytes.size()) return i;
      const auto trail = static_cast<unsigned char>(bytes[i + 1]);
      if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return i;
      i += 2;
    }
    return std::string_view::npos;
  }
  void ToBoxText(std::string_view bytes, std::string& out) const override { CopyZeroAsSpace(bytes, out); }
  bool SameAsBoxText(std::string_view bytes) const noexcept override { return !HasZeroByte(bytes); }
  std::string_view ResultName(std::size_t column) const override { return kGbkNames[column]; }
  std::string_view Name() const override { return "GBK"; }
};

}  // namespace

std::size_t FirstNonAscii(std::string_view bytes) noexcept {
  std::size_t i = 0;
  // Eight bytes at a time while no high bit is set.
  while (i + 8 <= bytes.size()) {
    unsigned long long word;
    std::memcpy(&word, bytes.data() + i, 8);
    if ((word & 0x8080808080808080ULL) != 0) break;
    i += 8;
  }
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i;
}

bool HasZeroByte(std::string_view bytes) noexcept {
  return !bytes.empty() && std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
}

void CopyZeroAsSpace(std::string_view bytes, std::string& out) {
  out.assign(bytes.data(), bytes.size());
  if (std::memchr(out.data(), '\0', out.size()) == nullptr) return;
  for (char& c : out) {
    if (c == '\0') c = ' ';
  }
}

std::unique_ptr<FieldCodec> MakeGbkCodec() { return std::make_unique<GbkCodec>(); }

std::unique_ptr<FieldCodec> MakeCodec(Encoding encoding) {
  return encoding == Encoding::kGbk ? MakeGbkCodec() : MakeUtf8Codec();
}

}  // namespace quillorn::batch

#pragma once
// The text encoding of a batch file: which bytes are valid, and how a field becomes the code page
// 936 text that an edit box holding the same characters gives the calculation.
//
//   UTF-8:  "2.10" -> "2.10" (ASCII is the same bytes; no conversion at all)
//           "２．５" -> "\xA3\xB2\xA3\xAE\xA3\xB5"      "2.5😀" -> "2.5?" (no place in code page 936)
//           "\xC3" (cut-off sequence), "\xC0\xAF" (overlong), "\xED\xA0\x80" (surrogate) -> invalid
//   GBK:    "\xA3\xB2" -> the same bytes      "\x81" at the end, "\x81\x20", "\xFF" -> invalid
//   either: a zero byte becomes a space, as in the box (a zero byte would end the text early)
//
// A codec keeps no state between calls.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quillorn::batch {

enum class Encoding { kUtf8, kGbk };

class FieldCodec {
 public:
  virtual ~FieldCodec() = default;
  // Offset of the first byte that does not begin a valid character, or npos when all are valid.
  virtual std::size_t FindInvalid(std::string_view bytes) const = 0;
  // The box text of valid `bytes`, in code page 936, into `out` (replacing its contents).
  virtual void ToBoxText(std::string_view bytes, std::string& out) const = 0;
  // Whether the box text of valid `bytes` is those bytes themselves (then no copy is needed):
  // UTF-8 without a zero byte or a byte beyond ASCII; GBK without a zero byte.
  virtual bool SameAsBoxText(std::string_view bytes) const noexcept = 0;
  // The names of the five result columns, in this encoding:
  //   "返还概率1", "返还概率2", "结果1", "结果2", "结果3".
  virtual std::string_view ResultName(std::size_t column) const = 0;
  // "UTF-8" or "GBK", for messages.
  virtual std::string_view Name() const = 0;
};

std::unique_ptr<FieldCodec> MakeUtf8Codec();
std::unique_ptr<FieldCodec> MakeGbkCodec();
std::unique_ptr<FieldCodec> MakeCodec(Encoding encoding);

// Offset of the first byte of 0x80 or more, or bytes.size() for pure ASCII.
std::size_t FirstNonAscii(std::string_view bytes) noexcept;

// Whether `bytes` hold a zero byte.
bool HasZeroByte(std::string_view bytes) noexcept;

// `bytes` into `out` with each zero byte written as a space.
void CopyZeroAsSpace(std::string_view bytes, std::string& out);

}  // namespace quillorn::batch

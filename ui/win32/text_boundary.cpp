#include "ui/win32/text_boundary.h"

#include <windows.h>

#include <climits>
#include <optional>
#include <utility>

#include "ui/code_page_936_bytes.h"
#include "ui/unencodable.h"

namespace quillorn::win32 {
namespace {

constexpr UINT kCodePage = 936;

// Whole-text decoding; false when the bytes hold something code page 936 does not define.
bool DecodeStrict(std::string_view bytes, std::wstring& out) {
  if (bytes.size() > INT_MAX) return false;
  const int length = static_cast<int>(bytes.size());
  const int wide =
      MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (wide <= 0) return false;
  out.resize(static_cast<std::size_t>(wide));
  return MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length, out.data(),
                             wide) == wide;
}

// One character of a text the whole-text decoding rejected, appended to `out`; false when the
// converter refuses it.
bool DecodePiece(std::string_view piece, std::wstring& out) {
  std::wstring character;
  if (!DecodeStrict(piece, character) || character.empty()) return false;
  out += character;
  return true;
}

// Encodes `text` whole; false when some character had no place (the default character was used).
bool EncodeStrict(std::wstring_view text, std::string& out) {
  if (text.size() > INT_MAX) return false;
  const int length = static_cast<int>(text.size());
  BOOL used_default = FALSE;
  const int narrow = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), length,
                                         nullptr, 0, "?", &used_default);
  if (narrow <= 0 || used_default) return false;
  out.resize(static_cast<std::size_t>(narrow));
  used_default = FALSE;
  return WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), length, out.data(),
                             narrow, "?", &used_default) == narrow &&
         !used_default;
}

// Whether code page 936 has a place for one character (U+0080 to U+FFFF, no surrogate), asked
// of the converter once per character and run.
bool HeldByConverter(char16_t c) {
  const wchar_t wide = static_cast<wchar_t>(c);
  BOOL used_default = FALSE;
  char bytes[4];
  const int got = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                      sizeof bytes, "?", &used_default);
  return got > 0 && !used_default;
}

bool Holds(char16_t c) {
  static ui::HeldCharacters<bool (*)(char16_t)> held(&HeldByConverter);
  return held(c);
}

}  // namespace

std::wstring FromCodePage936(std::string_view bytes) {
  if (ui::IsAscii(bytes)) return std::wstring(bytes.begin(), bytes.end());
  std::wstring out;
  if (DecodeStrict(bytes, out)) return out;
  out.clear();
  ui::DecodeByteByByte(bytes, out, &DecodePiece);
  return out;
}

std::string ToCodePage936(std::wstring_view text) {
  const std::u16string_view utf16(reinterpret_cast<const char16_t*>(text.data()), text.size());
  if (std::optional<std::string> ascii = ui::AsciiToCodePage936(utf16)) return *std::move(ascii);
  // The shared rule first: what code page 936 cannot hold becomes '?', U+0000 a space; the rest
  // the converter writes without a loss.
  const std::optional<std::u16string> prepared = ui::PrepareForCodePage936(utf16, &Holds);
  const std::wstring_view ready =
      prepared
          ? std::wstring_view(reinterpret_cast<const wchar_t*>(prepared->data()), prepared->size())
          : text;
  std::string out;
  if (!EncodeStrict(ready, out)) out.assign(ready.size(), '?');  // never: every character is held
  return out;
}

}  // namespace quillorn::win32

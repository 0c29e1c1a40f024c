#include "ui/win32/text_boundary.h"

#include <windows.h>

#include <climits>
#include <optional>

#include "ui/unencodable.h"

namespace quillorn::win32 {
namespace {

constexpr UINT kCodePage = 936;

bool IsAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Whole-text decoding; false when the bytes hold something code page 936 does not define.
bool DecodeStrict(std::string_view bytes, std::wstring& out) {
  if (bytes.size() > INT_MAX) return false;
  const int length = static_cast<int>(bytes.size());
  const int wide = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length,
                                       nullptr, 0);
  if (wide <= 0) return false;
  out.resize(static_cast<std::size_t>(wide));
  return MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), length, out.data(),
                             wide) == wide;
}

// One character at a time: a valid byte pair alone, anything else U+FFFD, nothing after a bad
// byte lost.
std::wstring DecodeByteByByte(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out.push_back(static_cast<wchar_t>(lead));
      ++i;
      continue;
    }
    std::size_t width = 1;
    if (lead >= 0x81 && lead <= 0xFE && i + 1 < bytes.size()) {
      const auto trail = static_cast<unsigned char>(bytes[i + 1]);
      if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) width = 2;
    }
    std::wstring piece;
    if (DecodeStrict(bytes.substr(i, width), piece) && !piece.empty()) {
      out += piece;
    } else {
      out.push_back(L'\uFFFD');
    }
    i += width;
  }
  return out;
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
  if (IsAscii(bytes)) return std::wstring(bytes.begin(), bytes.end());
  std::wstring out;
  if (DecodeStrict(bytes, out)) return out;
  return DecodeByteByByte(bytes);
}

std::string ToCodePage936(std::wstring_view text) {
  std::string out;
  bool ascii = true;
  for (const wchar_t c : text) {
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) {
    out.resize(text.size());
    // A zero byte would end the text early: U+0000 becomes the space the box shows.
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i] == 0 ? ' ' : static_cast<char>(text[i]);
    return out;
  }
  // The shared rule first: what code page 936 cannot hold becomes '?', U+0000 a space; the rest
  // the converter writes without a loss.
  const std::u16string_view utf16(reinterpret_cast<const char16_t*>(text.data()), text.size());
  const std::optional<std::u16string> prepared = ui::PrepareForCodePage936(utf16, &Holds);
  const std::wstring_view ready =
      prepared ? std::wstring_view(reinterpret_cast<const wchar_t*>(prepared->data()),
                                   prepared->size())
               : text;
  if (!EncodeStrict(ready, out)) out.assign(ready.size(), '?');  // never: every character is held
  return out;
}

}  // namespace quillorn::win32

#include "ui/win32/text_boundary.h"

#include <windows.h>

#include <climits>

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

bool HasSurrogate(std::wstring_view text) {
  for (const wchar_t c : text) {
    if (c >= 0xD800 && c <= 0xDFFF) return true;
  }
  return false;
}

// One character (a surrogate pair counts as one) at a time: '?' for each that has no place.
std::string EncodeCharByChar(std::wstring_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  std::size_t i = 0;
  while (i < text.size()) {
    const wchar_t c = text[i];
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    const bool lone = !pair && c >= 0xD800 && c <= 0xDFFF;
    const std::size_t width = pair ? 2 : 1;
    std::string piece;
    if (!lone && EncodeStrict(text.substr(i, width), piece) && !piece.empty()) {
      out += piece;
    } else {
      out.push_back('?');
    }
    i += width;
  }
  return out;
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
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i]);
  } else if (HasSurrogate(text) || !EncodeStrict(text, out)) {
    out = EncodeCharByChar(text);
  }
  // A zero byte would end the text for every reader: show it as the space the box draws.
  for (char& c : out) {
    if (c == '\0') c = ' ';
  }
  return out;
}

}  // namespace quillorn::win32

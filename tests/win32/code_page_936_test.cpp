// The window layer's own code page 936 converter against Windows's: MultiByteToWideChar and
// WideCharToMultiByte on code page 936 (without best fit), and the Windows window's boundary
// built on them, on every byte pair, every single byte and every character of the Basic
// Multilingual Plane. Run under wine.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "ui/code_page_936.h"
#include "ui/win32/text_boundary.h"
#include "win32_check.h"

namespace quillorn::win32_test {
namespace {

constexpr UINT kCodePage = 936;

std::u16string Utf16(std::wstring_view text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

// The system's reading of `bytes`, or U+FFFD when it refuses them.
std::u16string SystemReads(std::string_view bytes) {
  wchar_t wide[4];
  const int got = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), wide, 4);
  if (got <= 0) return u"\uFFFD";
  return Utf16(std::wstring_view(wide, static_cast<std::size_t>(got)));
}

// The system's writing of one character, or "?" when it has no place for it (no best fit).
std::string SystemWrites(char16_t c) {
  const wchar_t wide = static_cast<wchar_t>(c);
  char bytes[4];
  BOOL used_default = FALSE;
  const int got = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                      sizeof bytes, "?", &used_default);
  if (got <= 0 || used_default) return "?";
  return std::string(bytes, static_cast<std::size_t>(got));
}

void ReportOnce(int& reported, const char* what, unsigned code) {
  if (++reported <= 10) std::printf("  %s %04X\n", what, code);
}

// wine refuses the single byte 0xFF that Windows's own table of code page 936 (and ICU's, which
// Qt reads with) gives as U+F8F5, and writes U+F8F5 as 0xFF all the same; the converter reads it
// as Windows does, so on that one byte it cannot agree with wine.
bool WineRefusesWhatWindowsReads(std::string_view bytes, const std::u16string& system) {
  return bytes == "\xFF" && system == u"\uFFFD";
}

void TestEveryPairAndSingleByte() {
  int reported = 0;
  int compared = 0;
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    const char single[] = {static_cast<char>(lead)};
    const std::string_view alone(single, 1);
    const std::u16string system = SystemReads(alone);
    const std::u16string own = ui::FromCodePage936(alone);
    if (WineRefusesWhatWindowsReads(alone, system)) {
      CHECK(own == u"\uF8F5");
    } else if (own != system) {
      ReportOnce(reported, "single byte", lead);
      CHECK(own == system);
    }
    if (Utf16(win32::FromCodePage936(alone)) != system) {
      ReportOnce(reported, "the window's boundary, single byte", lead);
      CHECK(Utf16(win32::FromCodePage936(alone)) == system);
    }
    ++compared;
    if (lead == 0x80 || lead == 0xFF) continue;
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
      const std::string_view pair(bytes, 2);
      const std::u16string own_pair = ui::FromCodePage936(pair);
      if (own_pair != SystemReads(pair) || own_pair != Utf16(win32::FromCodePage936(pair))) {
        ReportOnce(reported, "pair", lead << 8 | trail);
        CHECK(own_pair == SystemReads(pair));
        CHECK(own_pair == Utf16(win32::FromCodePage936(pair)));
      }
      ++compared;
    }
  }
  CHECK_EQ(compared, 128 + 126 * 190);
}

void TestEveryCharacter() {
  int reported = 0;
  int held = 0;
  for (char32_t code = 0x80; code <= 0xFFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;  // no character alone: '?' by the shared rule
    const auto c = static_cast<char16_t>(code);
    const std::string system = SystemWrites(c);
    const std::string own = ui::ToCodePage936(std::u16string_view(&c, 1));
    if (own != system) {
      ReportOnce(reported, "character", static_cast<unsigned>(code));
      CHECK_EQ(own, system);
    }
    const wchar_t wide = static_cast<wchar_t>(c);
    if (win32::ToCodePage936(std::wstring_view(&wide, 1)) != own) {
      ReportOnce(reported, "the window's boundary, character", static_cast<unsigned>(code));
      CHECK_EQ(win32::ToCodePage936(std::wstring_view(&wide, 1)), own);
    }
    if (system != "?") ++held;
  }
  CHECK_EQ(held, 23942);
}

}  // namespace
}  // namespace quillorn::win32_test

int main() {
  using namespace quillorn::win32_test;
  RunCase("every pair and single byte read as the system reads it", TestEveryPairAndSingleByte);
  RunCase("every character written as the system writes it", TestEveryCharacter);
  std::printf("%d failure(s)\n", g_failures);
  return g_failures == 0 ? 0 : 1;
}

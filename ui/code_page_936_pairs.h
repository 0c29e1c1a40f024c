#pragma once
// The converter's table of two-byte characters (code_page_936.h): one UTF-16 unit for each pair
// of a lead byte 0x81-0xFE and a trail byte 0x40-0xFE other than 0x7F, in code order. A program
// gets its table when it is linked: code_page_936_pairs.cpp compiles it in (48 KB); the page and
// its worker link ui/web/code_page_936_pairs_web.cpp instead, which makes it on first use from
// the browser's own GBK decoder, so that the page's download does not carry it.
//
// A browser's "gbk" is the web's GB18030 reading, which differs from Windows's code page 936
// only where Windows has private-use characters: the user-defined areas and the 255 further
// pairs GBK leaves empty. RepairDecodedPairs puts Windows's characters there and checks the
// whole table against the one this program is built with:
//
//   RepairDecodedPairs(the browser's reading of every pair)  -> true, the table is Windows's:
//     0xA3A0 -> U+E5E5 (the browser reads U+3000, the ideographic space of 0xA1A1, again)
//     0xA2E3 -> U+E76C (the browser reads U+20AC, the euro sign of the single byte 0x80)
//     0xA6D9 -> U+E78D, 0xFE59 -> U+E81E, 0xA8BC -> U+E7C7, 0xAAA1 -> U+E000
//   RepairDecodedPairs(a reading that differs anywhere else, e.g. 0xB8C5 not 概)  -> false
//
//   DecodesAsCodePage936OnTheWeb("\xB8\xC5\xC2\xCA" "1")  -> true   (概率1 the same either way)
//   DecodesAsCodePage936OnTheWeb("\xA3\xA0")              -> false  (a pair of the list above)
//   DecodesAsCodePage936OnTheWeb("\xFF")                  -> false  (U+F8F5 here, U+FFFD there)
//   DecodesAsCodePage936OnTheWeb("\x81" "1")              -> false  (a cut-off pair)
#include <cstddef>
#include <span>
#include <string_view>

namespace quillorn::ui {

inline constexpr std::size_t kCodePage936PairCount = 126 * 190;
using CodePage936Pairs = std::span<char16_t, kCodePage936PairCount>;

// The table, made or found once; the converter's only way to it.
const char16_t* CodePage936PairTable();

// True when `pairs` is exactly the table this program is built with.
bool IsCodePage936Table(std::span<const char16_t, kCodePage936PairCount> pairs) noexcept;
// Puts Windows's private-use characters into a browser's reading of every pair; true when the
// result is this program's table.
bool RepairDecodedPairs(CodePage936Pairs decoded) noexcept;
// True when a browser's GBK decoder reads `bytes` as this converter does: ASCII, the euro
// sign's byte 0x80 and complete pairs outside the private-use places.
bool DecodesAsCodePage936OnTheWeb(std::string_view bytes) noexcept;

}  // namespace quillorn::ui

#pragma once
// The pasted texts every front-end's window test pastes, one table for all: the window layer's
// line rule (ui/pasted_line.h) as a person meets it. Each case starts from the example row
// 2.10 3.20 3.50 | 1.95 3.40 3.60 in the six input boxes; the whole text of 编辑框2
// ("3.20") is selected and the case's text pasted over it with the keyboard; then the box holds
// `kept`, and a click on 按钮1 writes `shown` into 编辑框4, 8, 9, 10 and 11 (编辑框2 is read for
// the first return rate and for 结果2).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quillorn::ui::testing {

inline constexpr int kPasteBox = 2;
inline constexpr std::array<const char*, 6> kPasteRow = {"2.10", "3.20", "3.50",
                                                         "1.95", "3.40", "3.60"};

// Where a text holds kLongRun, it stands for kLongRunLength fives: LongText makes the text.
inline constexpr char16_t kLongRun = u'\u2026';  // …
inline constexpr std::size_t kLongRunLength = 99'998;

struct PasteCase {
  const char* what;
  std::u16string_view pasted;
  std::u16string_view kept;               // 编辑框2's whole text after the paste
  std::array<std::string_view, 5> shown;  // 编辑框4, 8, 9, 10, 11 after the click
};

inline constexpr PasteCase kPasteCases[] = {
    {"a line break first: nothing goes in",
     u"\n2.5",
     u"",
     {"0%", "92.2%", "51.28", "1.#INF", "28.57"}},
    {"LF in the middle", u"2.5\n3", u"2.5", {"86.1%", "92.2%", "51.28", "40", "28.57"}},
    {"CR LF in the middle", u"2.5\r\n3", u"2.5", {"86.1%", "92.2%", "51.28", "40", "28.57"}},
    {"a CR alone", u"2.5\r3", u"2.5", {"86.1%", "92.2%", "51.28", "40", "28.57"}},
    {"a tab is kept", u"2.5\t3", u"2.5\t3", {"86.1%", "92.2%", "51.28", "40", "28.57"}},
    {"only line breaks", u"\r\n\r\n", u"", {"0%", "92.2%", "51.28", "1.#INF", "28.57"}},
    {"one LF alone", u"\n", u"", {"0%", "92.2%", "51.28", "1.#INF", "28.57"}},
    {"a copied table cell: tab before, line break after",
     u"\t3.2\r\n",
     u"\t3.2",
     {"93.1%", "92.2%", "51.28", "31.25", "28.57"}},
    {"full-width digits before a line break",
     u"２．５\n",
     u"２．５",
     {"86.1%", "92.2%", "51.28", "40", "28.57"}},
    {"a character code page 936 lacks before a line break",
     u"2.5😀\n3",
     u"2.5😀",
     {"86.1%", "92.2%", "51.28", "40", "28.57"}},
    {"no line break", u"3.2abc", u"3.2abc", {"93.1%", "92.2%", "51.28", "31.25", "28.57"}},
    {"a line break after 100,000 characters",
     u"2.…\n7",
     u"2.…",
     {"86.7%", "92.2%", "51.28", "39.13", "28.57"}},
};

// `text` with kLongRun replaced by kLongRunLength fives.
inline std::u16string LongText(std::u16string_view text) {
  std::u16string out;
  for (const char16_t c : text) {
    if (c == kLongRun) {
      out.append(kLongRunLength, u'5');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace quillorn::ui::testing

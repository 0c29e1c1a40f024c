#pragma once
// A window as the markup of a web page, written when the page is built so that the browser
// paints the whole window from its first bytes, before any program has arrived. Everything comes
// from the definition: each control at its place and size, the labels' one line (label_line.h)
// and alignment, the button's caption, the read-only boxes, the Tab order, the accessible names
// (accessible_names.h) and the caption as the page's title; every text is escaped. A box's text
// field is in a template inside it, put in place by the page once the window is painted. The
// page's program later finds these elements and checks them against the same definition.
//
// The page shows the client area of the desktop window at 96 DPI: the outer size less the
// sizable frame on each side and the title bar.
//
//   PageClientWidth(MainWindowDefinition())   -> 467   (483 - 2 * 8)
//   PageClientHeight(MainWindowDefinition())  -> 327   (366 - 23 - 2 * 8)
//
//   MakeWindowMarkup(MainWindowDefinition()).title -> "Quillorn"
//   MakeWindowMarkup(MainWindowDefinition()).html  ->
//     <div class="window" data-tab-order="0 1 2 3 4 5 6 7 8 9 10 11">
//     <div class="box" data-control="0"><template><input type="text" ...
//     aria-label="1组 概率1"></template></div>
//     ...<button type="button" class="button" data-control="4"
//     aria-label="理论对冲">理论对冲</button>
//     ...<div class="label centred" data-control="12"><span>概率1</span></div> ... </div>
//   MakeWindowMarkup(MainWindowDefinition()).css   ->
//     #screen,.window{width:467px;height:327px}
//     .window>[data-control="0"]{left:64px;top:40px;width:80px;height:32px} ...
//
//   EscapeHtml("a<b & \"c\" 'd'>") -> "a&lt;b &amp; &quot;c&quot; &#39;d&#39;&gt;"
//   Utf8Of(u"概率1")               -> "\xE6\xA6\x82\xE7\x8E\x87" "1"
//   Utf8Of(u"\xD800" "1")          -> "\xEF\xBF\xBD" "1"   (a lone half of a pair: U+FFFD)
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/window_definition.h"

namespace quillorn::ui {

// The desktop window's frame at 96 DPI, as the page draws the window: the sizable frame on each
// side, the title bar, and the sunken edge of an edit box on every side.
inline constexpr std::int32_t kPageFrame = 8;
inline constexpr std::int32_t kPageTitleBar = 23;
inline constexpr std::int32_t kPageBoxEdge = 2;

constexpr std::int32_t PageClientWidth(const WindowDefinition& window) noexcept {
  return window.width - 2 * kPageFrame;
}
constexpr std::int32_t PageClientHeight(const WindowDefinition& window) noexcept {
  return window.height - kPageTitleBar - 2 * kPageFrame;
}

struct WindowMarkup {
  std::string title;  // the caption, escaped
  std::string html;   // the window's element and its controls, UTF-8
  std::string css;    // the window's size and every control's place and size
};

WindowMarkup MakeWindowMarkup(const WindowDefinition& window);

std::string EscapeHtml(std::string_view utf8);
std::string Utf8Of(std::u16string_view text);

}  // namespace quillorn::ui

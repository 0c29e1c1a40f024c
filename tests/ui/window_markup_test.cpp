// The window as the page's markup, written at build time from the definition: every control at
// its place and size with its texts, names and flags, the Tab order, the escaping; and a changed
// definition changes the markup with it.
#include "ui/window_markup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ui/window_definition.h"

namespace quillorn::ui {
namespace {

bool Contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

TEST(WindowMarkupTest, TheMainWindowsControlsWithTheirTextsNamesFlagsAndPlaces) {
  const WindowMarkup markup = MakeWindowMarkup(MainWindowDefinition());
  EXPECT_EQ(markup.title, "Quillorn");
  EXPECT_EQ(
      markup.html.rfind("<div class=\"window\" data-tab-order=\"0 1 2 3 4 5 6 7 8 9 10 11\">\n", 0),
      0u);
  const std::string input =
      "<template><input type=\"text\" inputmode=\"text\" autocomplete=\"off\" spellcheck=\"false\" "
      "autocapitalize=\"off\" autocorrect=\"off\" aria-label=\"";
  // Output boxes are read-only. No control is marked autofocus, which WebKit applies late, over
  // a focus already given: the page's script focuses the Tab order's first stop.
  EXPECT_TRUE(Contains(markup.html, "<div class=\"box\" data-control=\"0\">" + input +
                                        "1组 概率1\"></template></div>\n"));
  EXPECT_FALSE(Contains(markup.html, "autofocus"));
  EXPECT_TRUE(Contains(markup.html, "<div class=\"box\" data-control=\"1\">" + input +
                                        "1组 概率2\"></template></div>\n"));
  EXPECT_TRUE(Contains(markup.html, "<div class=\"box\" data-control=\"3\">" + input +
                                        "1组 返还概率1\" readonly></template></div>\n"));
  EXPECT_TRUE(Contains(markup.html, "<div class=\"box\" data-control=\"11\">" + input +
                                        "对冲 结果3\" readonly></template></div>\n"));
  EXPECT_TRUE(Contains(markup.html,
                       "<button type=\"button\" class=\"button\" data-control=\"4\" "
                       "aria-label=\"理论对冲\">理论对冲</button>\n"));
  EXPECT_TRUE(Contains(
      markup.html, "<div class=\"label centred\" data-control=\"12\"><span>概率1</span></div>\n"));
  EXPECT_TRUE(Contains(
      markup.html, "<div class=\"label centred\" data-control=\"20\"><span>1组</span></div>\n"));
  // The foot note from its left edge, each CR and LF a space.
  EXPECT_TRUE(
      Contains(markup.html,
               "<div class=\"label\" data-control=\"26\"><span>注意：输入数据必须符合以下规定"
               "【概率1＞概率4 ，概率2 概率3 ＞概率5 概率6】    软件参考来源："));
  EXPECT_TRUE(Contains(markup.html, "不负任何法律责任</span></div>\n</div>"));
  EXPECT_EQ(markup.html.find('\r'), std::string::npos);
  EXPECT_EQ(
      markup.css.rfind("#screen,.window{width:467px;height:327px}\n"
                       ".window>[data-control=\"0\"]{left:64px;top:40px;width:80px;height:32px}\n",
                       0),
      0u);
  EXPECT_TRUE(Contains(
      markup.css, ".window>[data-control=\"4\"]{left:360px;top:176px;width:104px;height:40px}\n"));
  EXPECT_TRUE(Contains(
      markup.css, ".window>[data-control=\"26\"]{left:16px;top:240px;width:448px;height:72px}\n"));
  EXPECT_FALSE(Contains(markup.css, "data-control=\"27\""));
}

TEST(WindowMarkupTest, FollowsAChangedDefinitionAndEscapesItsTexts) {
  const WindowDefinition& main = MainWindowDefinition();
  std::array<ControlDefinition, 27> controls{};
  std::copy(main.controls.begin(), main.controls.end(), controls.begin());
  controls[0].left = 65;              // 编辑框1 one pixel to the right
  controls[12].text = "a<b & \"c\"";  // 标签1
  controls[12].alignment = TextAlignment::kLeft;
  controls[1].read_only = true;  // 编辑框2
  controls[2].tab_order = -1;    // 编辑框3 first in the Tab order
  WindowDefinition changed = main;
  changed.caption = "Q&A";
  changed.width = 500;
  changed.controls = controls;
  const WindowMarkup markup = MakeWindowMarkup(changed);
  EXPECT_EQ(markup.title, "Q&amp;A");
  EXPECT_TRUE(Contains(markup.css, "#screen,.window{width:484px;height:327px}\n"));
  EXPECT_TRUE(Contains(
      markup.css, ".window>[data-control=\"0\"]{left:65px;top:40px;width:80px;height:32px}\n"));
  EXPECT_TRUE(Contains(markup.html,
                       "<div class=\"label\" data-control=\"12\"><span>"
                       "a&lt;b &amp; &quot;c&quot;</span></div>\n"));
  EXPECT_TRUE(Contains(markup.html, "data-tab-order=\"2 0 1 3 4 5 6 7 8 9 10 11\""));
  EXPECT_TRUE(Contains(markup.html, "aria-label=\"1组 概率2\" readonly></template></div>"));
  EXPECT_TRUE(Contains(markup.html, "aria-label=\"1组 概率3\"></template></div>"));
  // 编辑框1's name reads the heading above it, escaped as an attribute.
  EXPECT_TRUE(
      Contains(markup.html, "aria-label=\"1组 a&lt;b &amp; &quot;c&quot;\"></template></div>"));
}

TEST(WindowMarkupTest, EscapesAndWritesUtf8) {
  EXPECT_EQ(EscapeHtml("a<b & \"c\" 'd'>"), "a&lt;b &amp; &quot;c&quot; &#39;d&#39;&gt;");
  EXPECT_EQ(EscapeHtml("概率1"), "概率1");
  EXPECT_EQ(Utf8Of(u"概率1"),
            "\xE6\xA6\x82\xE7\x8E\x87"
            "1");
  EXPECT_EQ(Utf8Of(u"\u00E9\u20AC"), "\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(Utf8Of(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8Of(u"\xD800"
                   "1"),
            "\xEF\xBF\xBD"
            "1");
  EXPECT_EQ(Utf8Of(u"1\xDC00"), "1\xEF\xBF\xBD");
  EXPECT_EQ(Utf8Of(u""), "");
}

}  // namespace
}  // namespace quillorn::ui

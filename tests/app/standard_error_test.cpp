// The fatal report as standard error shows it: code page 936 converted for the terminal.
#include <gtest/gtest.h>

#include <string>

#include "app/fatal_report.h"
#include "app/standard_error.h"

namespace quillorn {
namespace {

TEST(StandardError, ConvertsCodePage936AndMarksEachUnconvertibleByte) {
  struct Case {
    std::string cp936;
    std::string shown;
  };
  const Case cases[] = {
      {"", ""},
      {"96.6%\r\n", "96.6%\r\n"},
      {"\xB4\xED\xCE\xF3", "错误"},
      {"\xA3\xB1\xA3\xB2", "１２"},
      {"\xFF" "a", "?a"},                  // 0xFF is no lead byte
      {"a\xB4", "a?"},                     // a lead byte without its trail byte
      {"\xB4\xED\xFF\xCE\xF3", "错?误"},
  };
  for (const Case& c : cases) EXPECT_EQ(ForStandardError(c.cp936), c.shown) << c.cp936;
}

TEST(StandardError, PrintsCaptionColonAndTheReport) {
  testing::internal::CaptureStderr();
  PresentOnStandardError(kFatalCaption, BuildFatalReport(kMessageWindowLoadFailed, 0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "错误: 运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n");
}

}  // namespace
}  // namespace quillorn

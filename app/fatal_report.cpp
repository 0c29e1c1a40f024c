/*
 * Builds the fatal report's text and ends the process through a replaceable presenter. g_presenter
 * starts as PresentUnconverted, and SetFatalPresenter swaps it. ReportFatalError builds the text
 * and hands it to the current presenter. It then empties the exit-routine slot, cleans up and
 * exits with -1.
 */
#include "app/fatal_report.h"

#include <cstdio>
#include <cstdlib>

#include "app/shell_state.h"

namespace quillorn {
namespace {

constexpr char kReportHead[] = "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!\r\n\r\n";  // 运行时出错!
constexpr char kCodeLabel[] = "\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA3\xBA";             // 错误代码：
constexpr char kMessageLabel[] = "\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA";          // 错误信息：

FatalPresenter g_presenter = &PresentUnconverted;

}  // namespace

std::string BuildFatalReport(const char* message, std::int32_t code) {
  std::string text = kReportHead;
  if (code != 0) {
    text += kCodeLabel;
    text += std::to_string(code);
    text += "\r\n\r\n";
  }
  if (message != nullptr && *message != '\0') {
    text += kMessageLabel;
    text += message;
    text += "\r\n";
  }
  return text;
}

void SetFatalPresenter(FatalPresenter presenter) noexcept {
  // A null argument restores the default, so ReportFatalError never calls through a null
  // presenter.
  g_presenter = presenter ? presenter : &PresentUnconverted;
}

void PresentUnconverted(std::string_view caption, std::string_view text) {
  const std::string line = std::string(caption) + ": " + std::string(text);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void ReportFatalError(const char* message, std::int32_t code) {
  const std::string text = BuildFatalReport(message, code);
  g_presenter(kFatalCaption, text);
  ClearExitRoutine();
  CleanUp(-1);
  // std::_Exit runs no atexit handlers or destructors and need not flush streams, so all open
  // output streams are flushed here.
  std::fflush(nullptr);
  std::_Exit(-1);
}

}  // namespace quillorn

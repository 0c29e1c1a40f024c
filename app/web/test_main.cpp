// Quillorn in the browser as the tests build it: the program itself, plus what the page's
// address asks for (?fail=...) to make the fatal reports happen, and a way to read a box the
// way the calculation reads it. Never part of the site people visit.
//
//   ?fail=allocation   every text allocation is refused: the first click reports
//                      "分配 N 字节内存失败!" for the first box it reads
//   ?fail=definitions  the window definitions are unreadable: "载入窗口模板数据段出错!"
//   ?fail=window       the page refuses the window's element: "载入启动窗口失败"
//   ?fail=control12    the page refuses the 12th control's element: "载入启动窗口失败"
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/fatal_report.h"
#include "app/platform.h"
#include "app/program_entry.h"
#include "app/shell_state.h"
#include "app/text_memory.h"
#include "ui/main_window_boxes.h"
#include "ui/web/window_shell.h"

namespace {

EM_JS(char*, quillorn_test_failure, (), {
  const failure = new URLSearchParams(location.search).get('fail') || '';
  const size = lengthBytesUTF8(failure) + 1;
  const out = _malloc(size);
  stringToUTF8(failure, out, size);
  return out;
});

void* RefuseEveryBlock(std::size_t) { return nullptr; }

std::string g_box_bytes;

}  // namespace

// The bytes GetControlText gives for 编辑框`box`, as hexadecimal digits ("" for no text).
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillorn_test_box_text(int box) {
  const quillorn::Text text =
      quillorn::GetControlText(quillorn::ui::kMainWindowId, quillorn::ui::MainWindowBoxName(box));
  g_box_bytes.clear();
  static constexpr char kDigits[] = "0123456789abcdef";
  for (const char c : text.view()) {
    const auto byte = static_cast<unsigned char>(c);
    g_box_bytes.push_back(kDigits[byte >> 4]);
    g_box_bytes.push_back(kDigits[byte & 15]);
  }
  return g_box_bytes.c_str();
}

int main() {
  char* asked = quillorn_test_failure();
  const std::string failure = asked;
  std::free(asked);
  if (failure == "allocation") quillorn::SetHeapForTesting(&RefuseEveryBlock);
  if (failure == "window") quillorn::web::RefuseCreationForTesting(0);
  if (failure.rfind("control", 0) == 0) {
    quillorn::web::RefuseCreationForTesting(std::atoi(failure.c_str() + 7));
  }
  if (failure == "definitions") {
    quillorn::SetFatalPresenter(&quillorn::PresentFatalReport);
    quillorn::InitShellFrom({});
  }
  return quillorn::RunShell();
}

// Quillorn in the browser as the tests build it: the program itself, plus what the page's
// address asks for (?fail=...) to make the fatal reports happen, and a way to read a box the
// way the calculation reads it. Never part of the site people visit.
//
//   ?fail=allocation   every text allocation is refused: the first click reports
//                      "分配 N 字节内存失败!" for the first box it reads
//   ?fail=definitions  the window definitions are unreadable: "载入窗口模板数据段出错!"
//   ?fail=window       the page refuses the window's element: "载入启动窗口失败"
//   ?fail=control12    the page's 12th control's element counts as not the definition's:
//                      "载入启动窗口失败"
//   ?fail=moved        the program's definition has 编辑框1 one pixel to the right of the page's
//                      markup: "载入启动窗口失败"
//   ?fail=relabelled   the program's definition has 标签1 read "概率7": "载入启动窗口失败"
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/fatal_report.h"
#include "app/platform.h"
#include "app/program_entry.h"
#include "app/shell_state.h"
#include "app/text_memory.h"
#include "tests/ui/code_page_936_cases.h"
#include "tests/ui/paste_cases.h"
#include "ui/code_page_936_pairs.h"
#include "ui/main_window_boxes.h"
#include "ui/web/window_shell.h"
#include "ui/window_definition.h"

namespace {

EM_JS(char*, quillorn_test_failure, (), {
  const failure = new URLSearchParams(location.search).get("fail") || "";
  const size = lengthBytesUTF8(failure) + 1;
  const out = _malloc(size);
  stringToUTF8(failure, out, size);
  return out;
});

void* RefuseEveryBlock(std::size_t) { return nullptr; }

std::string g_box_bytes;
std::string g_cases;
std::string g_paste_cases;

void AppendHex(std::string& out, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out.push_back(kDigits[(value >> shift) & 15]);
}

void AppendCase(std::u16string_view text, std::string_view cp936) {
  if (!g_cases.empty()) g_cases.push_back(';');
  for (const char16_t unit : text) AppendHex(g_cases, unit, 4);
  g_cases.push_back(':');
  for (const char byte : cp936) AppendHex(g_cases, static_cast<unsigned char>(byte), 2);
}

}  // namespace

// The code page 936 cases every front-end meets (tests/ui/code_page_936_cases.h), each as its
// UTF-16 units and its bytes in hexadecimal, "units:bytes;units:bytes...".
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillorn_test_text_cases() {
  using namespace quillorn::ui::testing;
  g_cases.clear();
  for (const CharacterCase& c : kCharacterCases) {
    std::u16string text;
    if (c.code > 0xFFFF) {
      text.push_back(static_cast<char16_t>(0xD800 + ((c.code - 0x10000) >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + ((c.code - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(c.code));
    }
    AppendCase(text, c.cp936);
  }
  for (const TextCase& c : kTextCases) AppendCase(c.text, c.cp936);
  return g_cases.c_str();
}

// The pasted texts every front-end pastes (tests/ui/paste_cases.h): a first line with the box and
// the row's six odds, then a line for each case with its name, the pasted and the kept text as
// UTF-16 units in hexadecimal, and the five texts after the click, all separated by tabs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillorn_test_paste_cases() {
  using namespace quillorn::ui::testing;
  g_paste_cases = std::to_string(kPasteBox);
  for (const char* odds : kPasteRow) (g_paste_cases += '\t') += odds;
  for (const PasteCase& c : kPasteCases) {
    (g_paste_cases += '\n') += c.what;
    for (const std::u16string_view text : {c.pasted, c.kept}) {
      g_paste_cases += '\t';
      for (const char16_t unit : LongText(text)) AppendHex(g_paste_cases, unit, 4);
    }
    for (const std::string_view shown : c.shown) (g_paste_cases += '\t') += shown;
  }
  return g_paste_cases.c_str();
}

// The converter's table as the page has made it, each unit as four hexadecimal digits.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillorn_test_code_page_936_pairs() {
  static std::string table;
  table.clear();
  const char16_t* pairs = quillorn::ui::CodePage936PairTable();
  for (std::size_t i = 0; i < quillorn::ui::kCodePage936PairCount; ++i) {
    AppendHex(table, pairs[i], 4);
  }
  return table.c_str();
}

// The bytes GetControlText gives for 编辑框`box`, as hexadecimal digits ("" for no text).
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillorn_test_box_text(int box) {
  const quillorn::Text text =
      quillorn::GetControlText(quillorn::ui::kMainWindowId, quillorn::ui::MainWindowBoxName(box));
  g_box_bytes.clear();
  for (const char c : text.view()) AppendHex(g_box_bytes, static_cast<unsigned char>(c), 2);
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
  if (failure == "moved" || failure == "relabelled") {
    // The program's own definition, one entry changed; the page's markup is the real one's.
    using quillorn::ui::ControlDefinition;
    using quillorn::ui::WindowDefinition;
    static std::array<ControlDefinition, 27> controls;
    const WindowDefinition& real = quillorn::ui::MainWindowDefinition();
    std::copy(real.controls.begin(), real.controls.end(), controls.begin());
    if (failure == "moved") controls[0].left += 1;
    if (failure == "relabelled") controls[12].text = "\xB8\xC5\xC2\xCA" "7";  // 概率7
    static WindowDefinition changed = real;
    changed.controls = controls;
    quillorn::SetFatalPresenter(&quillorn::PresentFatalReport);
    quillorn::InitShellFrom({&changed, 1});
    quillorn::LoadWindow(quillorn::ui::kMainWindowId);
  }
  return quillorn::RunShell();
}

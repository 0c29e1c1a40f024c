// Every fatal message of the Windows program with its exact text and exit code. Each case runs
// in a child process (this program again, with the case's name): the child replaces the message
// box with a recorder that prints caption and text as hex, and the parent reads what it printed
// and its exit code. No case waits on a box. The child's operator delete (delete_guard.cpp)
// ends it with exit code 3 when an object is deleted twice.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/fatal_report.h"
#include "app/shell_state.h"
#include "app/text_memory.h"
#include "app/win32/program_entry.h"
#include "app/platform.h"
#include "app/program_entry.h"
#include "ui/win32/fatal_box.h"
#include "ui/win32/window_shell.h"
#include "win32_check.h"
#include "window_driver.h"

namespace quillorn::win32_test {
namespace {

void Record(std::string_view caption, std::string_view text) {
  std::printf("caption %s\ntext %s\n", Hex(std::string(caption)).c_str(), Hex(std::string(text)).c_str());
  std::fflush(stdout);
}
void ExitRoutine() {
  std::printf("exit routine ran\n");
  std::fflush(stdout);
}
void* NoHeap(std::size_t) { return nullptr; }

// The creations of the main window (number 1) and of its controls (2 to 28), counted by a CBT
// hook; the one numbered g_refuse is refused, so CreateWindowExW returns null for it, as when
// Windows runs out of window handles or desktop heap.
int g_created = 0;
int g_refuse = 0;
HWND g_main = nullptr;

LRESULT CALLBACK RefuseOneCreation(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lparam)->lpcs;
    const auto window = reinterpret_cast<HWND>(wparam);
    const bool main = create->hwndParent == nullptr && create->lpszName != nullptr &&
                      !IS_INTRESOURCE(create->lpszName) &&
                      std::wstring_view(create->lpszName) == L"Quillorn";
    if (main && g_main == nullptr) g_main = window;
    if (main || (g_main != nullptr && create->hwndParent == g_main)) {
      if (++g_created == g_refuse) return 1;
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

void LoadWindowRefusingCreation(int refuse) {
  g_refuse = refuse;
  SetWindowsHookExW(WH_CBT, &RefuseOneCreation, nullptr, GetCurrentThreadId());
  InitShell();
  LoadWindow(ui::kMainWindowId);
  std::printf("created %d\n", g_created);
}

// The child: one failure, then the process ends through ReportFatalError (never returns 0).
int RunChild(const char* name) {
  SetFatalPresenter(&Record);
  SetExitRoutine(&ExitRoutine);
  const std::string box1 = BoxName(1);
  if (std::strcmp(name, "definitions") == 0) {
    InitShellFrom({});
  } else if (std::strcmp(name, "load") == 0) {
    InitShell();
    LoadWindow(0x1234);
  } else if (std::strcmp(name, "allocation") == 0) {
    SetHeapForTesting(&NoHeap);
    AllocateMemory(24);
  } else if (std::strcmp(name, "window-not-loaded") == 0) {
    InitShell();
    GetControlText(ui::kMainWindowId, box1);
  } else if (std::strcmp(name, "control-not-loaded") == 0) {
    InitShell();
    LoadWindow(ui::kMainWindowId);
    SetControlText(ui::kMainWindowId, BoxName(12), "1");
  } else if (std::strcmp(name, "click-allocation") == 0) {
    // The click reads 编辑框1 first: "2.10" needs a block of 5 bytes.
    InitShell();
    LoadWindow(ui::kMainWindowId);
    SetControlText(ui::kMainWindowId, box1, "2.10");
    SetHeapForTesting(&NoHeap);
    CalculateHedge();
  } else if (std::strncmp(name, "refuse-", 7) == 0) {
    LoadWindowRefusingCreation(std::atoi(name + 7));
  }
  std::printf("returned\n");
  return 0;
}

struct ChildResult {
  std::string output;
  DWORD exit_code = 0;
};

ChildResult RunSelf(const char* name) {
  ChildResult result;
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" ";
  for (const char* p = name; *p; ++p) command.push_back(static_cast<wchar_t>(*p));
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  CreatePipe(&read_end, &write_end, &inherit, 0);
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write_end;
  startup.hStdError = write_end;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    CloseHandle(read_end);
    CloseHandle(write_end);
    return result;
  }
  CloseHandle(write_end);
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    result.output.append(buffer, got);
  }
  WaitForSingleObject(process.hProcess, 60000);
  GetExitCodeProcess(process.hProcess, &result.exit_code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(read_end);
  return result;
}

std::string Expected(const char* message) {
  return "caption " + Hex(kFatalCaption) + "\r\ntext " + Hex(BuildFatalReport(message, 0)) + "\r\n";
}

}  // namespace
}  // namespace quillorn::win32_test

int main(int argc, char** argv) {
  using namespace quillorn;
  using namespace quillorn::win32_test;
  if (argc > 1) return RunChild(argv[1]);
  struct Case {
    const char* name;
    const char* message;
  };
  // The exact texts, code page 936: 运行时出错!\r\n\r\n错误信息：<message>\r\n
  static const Case kCases[] = {
      {"definitions", kMessageDefinitionsUnreadable},
      {"load", kMessageWindowLoadFailed},
      {"allocation", "\xB7\xD6\xC5\xE4 24 \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!"},
      {"window-not-loaded", kMessageWindowNotLoaded},
      {"control-not-loaded", kMessageControlNotLoaded},
      {"click-allocation", "\xB7\xD6\xC5\xE4 5 \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!"},
  };
  RunCase("report texts", [] {
    CHECK_EQ(BuildFatalReport("\xB7\xD6\xC5\xE4 24 \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!", 0),
             std::string("\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!\r\n\r\n\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA"
                         "\xB7\xD6\xC5\xE4 24 \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!\r\n"));
    CHECK_EQ(win32::FatalBoxStyle(), static_cast<unsigned>(MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND));
  });
  for (const Case& c : kCases) {
    RunCase(c.name, [&c] {
      const ChildResult child = RunSelf(c.name);
      CHECK_EQ(child.exit_code, static_cast<DWORD>(0xFFFFFFFF));
      // Windows's C runtime writes "\n" as "\r\n" to the pipe.
      CHECK_EQ(child.output, Expected(c.message));
      CHECK(child.output.find("exit routine ran") == std::string::npos);
    });
  }
  // A window or control that cannot be created: for each of the 28 creations in turn (the main
  // window, then the 27 controls in creation order), the start ends with "载入启动窗口失败" and
  // exit code -1, without a crash and without the exit routine.
  RunCase("every creation counted", [] {
    const ChildResult child = RunSelf("refuse-0");
    CHECK_EQ(child.output, std::string("created 28\r\nreturned\r\n"));
    CHECK_EQ(child.exit_code, static_cast<DWORD>(0));
  });
  const std::string load_failed =
      "caption " + Hex("\xB4\xED\xCE\xF3") + "\r\ntext " +
      Hex("\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED!\r\n\r\n\xB4\xED\xCE\xF3\xD0\xC5\xCF\xA2\xA3\xBA"
          "\xD4\xD8\xC8\xEB\xC6\xF4\xB6\xAF\xB4\xB0\xBF\xDA\xCA\xA7\xB0\xDC\r\n") + "\r\n";
  for (int n = 1; n <= 28; ++n) {
    const std::string name = "refuse-" + std::to_string(n);
    RunCase(name.c_str(), [&] {
      const ChildResult child = RunSelf(name.c_str());
      CHECK_EQ(child.exit_code, static_cast<DWORD>(0xFFFFFFFF));
      CHECK_EQ(child.output, load_failed);
    });
  }
  std::printf("%d failure(s)\n", g_failures);
  return g_failures == 0 ? 0 : 1;
}

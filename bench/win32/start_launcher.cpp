// start_launcher EXE...: starts each program in turn, RUNS times (argument 1), and prints for
// each run the time from CreateProcess to the program's first idle wait for input (after its
// window has been shown and painted: WaitForInputIdle) and its peak working set; then closes the
// window with WM_CLOSE and waits for the end. One line per run: "name ms kib".
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Found {
  DWORD process;
  HWND window;
};

BOOL CALLBACK FindTopWindow(HWND window, LPARAM parameter) {
  auto* found = reinterpret_cast<Found*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == found->process && IsWindowVisible(window)) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

bool RunOnce(const wchar_t* exe, double& milliseconds, SIZE_T& peak) {
  std::wstring command = L"\"" + std::wstring(exe) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  LARGE_INTEGER frequency, start, idle;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  WaitForInputIdle(process.hProcess, 20000);
  QueryPerformanceCounter(&idle);
  milliseconds = 1000.0 * static_cast<double>(idle.QuadPart - start.QuadPart) /
                 static_cast<double>(frequency.QuadPart);
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters);
  peak = counters.PeakWorkingSetSize;
  Found found{process.dwProcessId, nullptr};
  EnumWindows(&FindTopWindow, reinterpret_cast<LPARAM>(&found));
  if (found.window != nullptr) PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const int runs = _wtoi(argv[1]);
  for (int run = 0; run < runs; ++run) {
    for (int i = 2; i < argc; ++i) {  // interleaved: program, floor, program, floor ...
      double ms = 0;
      SIZE_T peak = 0;
      if (!RunOnce(argv[i], ms, peak)) return 1;
      const wchar_t* name = wcsrchr(argv[i], L'\\');
      std::printf("%ls %.2f %zu\n", name ? name + 1 : argv[i], ms, static_cast<std::size_t>(peak / 1024));
      std::fflush(stdout);
    }
  }
  return 0;
}

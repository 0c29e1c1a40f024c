// One click of 按钮1 in the real window, from the button's message (BM_CLICK) to the five texts
// in place, with the example row in the inputs: prints the median and the 90th percentile of
// RUNS clicks (argument 1, default 2000) in microseconds.
#include <windows.h>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/win32/program_entry.h"
#include "app/platform.h"
#include "app/program_entry.h"
#include "ui/win32/main_window.h"
#include "ui/win32/window_shell.h"
#include "ui/window_shell_record.h"

int main(int argc, char** argv) {
  using namespace quillorn;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;
  InitShell();
  LoadWindow(ui::kMainWindowId);
  win32::MainWindow* window = win32::FindOpenWindow(ui::kMainWindowId);
  const char* odds[6] = {"2.10", "3.20", "3.50", "1.95", "3.40", "3.60"};
  const int boxes[6] = {1, 2, 3, 5, 6, 7};
  for (int i = 0; i < 6; ++i) {
    const std::string name = std::string("\xB1\xE0\xBC\xAD\xBF\xF2") + std::to_string(boxes[i]);
    SetControlText(ui::kMainWindowId, name, odds[i]);
  }
  HWND button = window->FindControl("\xB0\xB4\xC5\xA5" "1");
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // Each way `runs` times; the queue emptied (paints included) between two clicks.
  const auto measure = [&](auto&& click) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
      LARGE_INTEGER start, end;
      QueryPerformanceCounter(&start);
      click();
      QueryPerformanceCounter(&end);
      times.push_back(1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
                      static_cast<double>(frequency.QuadPart));
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    std::sort(times.begin(), times.end());
    return std::pair(times[times.size() / 2], times[times.size() * 9 / 10]);
  };
  const auto button_click = measure([&] { SendMessageW(button, BM_CLICK, 0, 0); });
  const auto handler = measure([] { CalculateHedge(); });
  const Text rate = GetControlText(ui::kMainWindowId, "\xB1\xE0\xBC\xAD\xBF\xF2" "4");
  std::printf("click %.1f %.1f\nhandler %.1f %.1f\nclicks %d box4 %s\n", button_click.first,
              button_click.second, handler.first, handler.second, runs, rate.get());
  return 0;
}

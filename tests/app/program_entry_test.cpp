// The life of the program on a stand-in front-end: what the shell asks of the platform, in
// which order, and what the button's click is bound to.
#include "app/program_entry.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "app/platform.h"
#include "app/shell_state.h"
#include "ui/main_window_boxes.h"
#include "ui/window_shell_record.h"

namespace quillorn {
namespace {

// What the stand-in front-end was asked, in order.
std::vector<std::string> g_asked;
std::size_t g_open = 0;
int g_loop_code = 0;

}  // namespace

// The stand-in front-end: each routine of the platform notes its call.
Text GetControlText(std::uint32_t, std::string_view box) {
  g_asked.push_back("get " + std::string(box));
  return Text::Copy("2");
}
void SetControlText(std::uint32_t, std::string_view box, const char* text) {
  g_asked.push_back("set " + std::string(box) + " " + text);
}
void LoadWindow(std::uint32_t identifier) {
  // The floating point set-up comes before the window: the first click already needs it.
  g_asked.push_back("load " + std::to_string(identifier) +
                    (std::fegetround() == FE_TONEAREST ? " nearest" : " other rounding"));
  g_open = 1;
}
std::size_t OpenWindowCount() noexcept { return g_open; }
int RunPlatformEventLoop() {
  g_asked.push_back("loop");
  return g_loop_code;
}
void PostQuitRequest(int code) noexcept { g_asked.push_back("quit " + std::to_string(code)); }
void EnterExecutableFolder() { g_asked.push_back("enter folder"); }
void PresentFatalReport(std::string_view, std::string_view) { g_asked.push_back("report"); }

namespace {

class ProgramEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_asked.clear();
    g_open = 0;
    g_loop_code = 0;
  }
  void TearDown() override {
    ui::ForgetWindowDefinitions();
    ui::SetLoopEntered(false);
    std::fesetround(FE_TONEAREST);
  }
};

TEST_F(ProgramEntryTest, StartsInOrderRunsTheLoopAndEndsWithItsQuitCode) {
  std::fesetround(FE_UPWARD);  // whatever the process was started with
  g_loop_code = 7;
  EXPECT_EQ(RunShell(), 7);
  EXPECT_EQ(g_asked, (std::vector<std::string>{"enter folder", "load 1375797249 nearest", "loop"}));
  EXPECT_TRUE(ui::LoopEntered());
  EXPECT_EQ(QuitCode(), 7);
}

// Where the browser owns the loop, the front-end ends the life itself once the quit request comes.
TEST_F(ProgramEntryTest, FinishShellCallsTheExitRoutineOnceAndKeepsTheQuitCode) {
  static int exits;
  exits = 0;
  SetExitRoutine([] { ++exits; });
  EXPECT_EQ(FinishShell(3), 3);
  EXPECT_EQ(QuitCode(), 3);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(FinishShell(0), 0);
  EXPECT_EQ(exits, 1);  // the slot was emptied
}

TEST_F(ProgramEntryTest, WithNoWindowOpenTheLoopReturnsAtOnce) {
  InitShell();
  RunEventLoop();
  EXPECT_TRUE(ui::LoopEntered());
  EXPECT_EQ(g_asked, (std::vector<std::string>{"enter folder"}));
}

TEST_F(ProgramEntryTest, TheButtonIsBoundToTheCalculationOnTheMainWindowsBoxes) {
  InitShell();
  const ui::WindowDefinition* main = ui::ReadDefinition(ui::kMainWindowId);
  ASSERT_NE(main, nullptr);
  const ui::HandlerRoutine click = ui::ClickRoutineOf(*main);
  ASSERT_NE(click, nullptr);
  g_asked.clear();
  click();
  // Every box reads "2": each group sums to 150, 66.7%; each hedge result is 50.
  const auto get = [](int box) { return "get " + std::string(ui::MainWindowBoxName(box)); };
  const auto set = [](int box, const char* text) {
    return "set " + std::string(ui::MainWindowBoxName(box)) + " " + text;
  };
  EXPECT_EQ(g_asked,
            (std::vector<std::string>{get(1), get(2), get(3), set(4, "66.7%"), get(5), get(6),
                                      get(7), set(8, "66.7%"), get(5), set(9, "50"), get(2),
                                      set(10, "50"), get(3), set(11, "50")}));
}

}  // namespace
}  // namespace quillorn

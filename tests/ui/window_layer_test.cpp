// The window layer every front-end builds from: Tab order, the window's keys, focus memory,
// accessible names, the edit boxes' text line, the paste's line, the labels' one line, the code
// page 936 rule and the shell's record of its windows. No toolkit here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_page_936_cases.h"
#include "paste_cases.h"
#include "ui/accessible_names.h"
#include "ui/code_page_936_bytes.h"
#include "ui/edit_box_line.h"
#include "ui/focus_memory.h"
#include "ui/label_line.h"
#include "ui/main_window_boxes.h"
#include "ui/pasted_line.h"
#include "ui/placement.h"
#include "ui/tab_order.h"
#include "ui/unencodable.h"
#include "ui/window_definition.h"
#include "ui/window_keys.h"
#include "ui/window_shell_record.h"

namespace quillorn::ui {
namespace {

using Order = std::vector<std::size_t>;

// What the calculation asked of the front-end, through MainWindowBoxes.
std::vector<std::string> g_asked;
// Logs each read as "get <window> <box>" in g_asked and always answers "2", so the test checks
// both the name the box was asked for by and that GetControlText hands the text back unchanged.
Text FakeGet(std::uint32_t window, std::string_view box) {
  g_asked.push_back("get " + std::to_string(window) + " " + std::string(box));
  return Text::Copy("2");
}
// Logs "null" for a null text, so passing nothing stays visible in the log and no std::string is
// built from a null pointer.
void FakeSet(std::uint32_t window, std::string_view box, const char* text) {
  g_asked.push_back("set " + std::to_string(window) + " " + std::string(box) + " " + (text ? text : "null"));
}

TEST(MainWindowBoxesTest, BoxNIsEditBoxNOfTheMainWindow) {
  EXPECT_EQ(MainWindowBoxName(1), "\xB1\xE0\xBC\xAD\xBF\xF2" "1");    // 编辑框1
  EXPECT_EQ(MainWindowBoxName(11), "\xB1\xE0\xBC\xAD\xBF\xF2" "11");  // 编辑框11
  // Only 1 through 11 take a name; 0 and 12, just outside that range, give an empty one.
  EXPECT_EQ(MainWindowBoxName(0), "");
  EXPECT_EQ(MainWindowBoxName(12), "");
  // g_asked is shared by every case in the process, so it is emptied here; otherwise entries from
  // an earlier run would take part in the comparison below.
  g_asked.clear();
  // The get and set routines are template arguments, so the fakes stand exactly where the
  // front-end's calls would be.
  MainWindowBoxes<&FakeGet, &FakeSet> boxes;
  EXPECT_STREQ(boxes.GetControlText(7).get(), "2");
  boxes.SetControlText(10, "31.25");
  // The null text is passed through as it is and reaches FakeSet as null.
  boxes.SetControlText(4, nullptr);
  const std::string window = std::to_string(kMainWindowId);
  // Checks both the order of the calls and their content: index 7 becomes the name ending in 7,
  // and the window is always kMainWindowId written in decimal.
  EXPECT_EQ(g_asked, (std::vector<std::string>{
                         "get " + window + " \xB1\xE0\xBC\xAD\xBF\xF2" "7",
                         "set " + window + " \xB1\xE0\xBC\xAD\xBF\xF2" "10 31.25",
                         "set " + window + " \xB1\xE0\xBC\xAD\xBF\xF2" "4 null"}));
}

// Does nothing; only its address matters, compared against what the record bound.
void Click() {}

// The record is one per process: each case leaves it as it found it.
class ShellRecordTest : public ::testing::Test {
 protected:
  // Forgetting the definitions and clearing the loop flag after every case keeps one case's
  // ReadWindowDefinitions or SetLoopEntered from reaching the next, whatever order the cases run
  // in.
  void TearDown() override {
    ForgetWindowDefinitions();
    SetLoopEntered(false);
  }
  // A single binding, calculate-hedge to Click; the third refusal below shows that stored
  // definitions asking for a handler missing from the bindings are refused.
  static constexpr HandlerBinding kBindings[] = {{Handler::kCalculateHedge, &Click}};
};

TEST_F(ShellRecordTest, ReadsWellFormedDefinitionsAndBindsTheButtonsHandler) {
  ASSERT_TRUE(ReadWindowDefinitions(StoredWindowDefinitions(), kBindings));
  const WindowDefinition* main = ReadDefinition(kMainWindowId);
  // Pointer equality: the record hands back the very object MainWindowDefinition returns.
  ASSERT_EQ(main, &MainWindowDefinition());
  EXPECT_EQ(ClickRoutineOf(*main), &Click);
  // An identifier nobody defined gives null.
  EXPECT_EQ(ReadDefinition(0x1234), nullptr);
  ForgetWindowDefinitions();
  // After forgetting, even the main window's identifier gives null, which is what TearDown relies
  // on.
  EXPECT_EQ(ReadDefinition(kMainWindowId), nullptr);
}

TEST_F(ShellRecordTest, RefusesNoDefinitionsAMalformedOneAndAnUnboundHandlerKeepingNothing) {
  // A copy of the stored definition with a null caption serves as the malformed one.
  WindowDefinition unnamed = MainWindowDefinition();
  unnamed.caption = nullptr;
  const WindowDefinition malformed[] = {unnamed};
  EXPECT_FALSE(ReadWindowDefinitions({}, kBindings));
  EXPECT_FALSE(ReadWindowDefinitions(malformed, kBindings));
  EXPECT_FALSE(ReadWindowDefinitions(StoredWindowDefinitions(), {}));  // 按钮1 bound to nothing
  // None of the three refused reads left anything behind in the record.
  EXPECT_EQ(ReadDefinition(kMainWindowId), nullptr);
}

// Offers OpenWindows only a definition() accessor; FindByIdentifier takes the identifier from
// there.
struct FakeWindow {
  WindowDefinition definition_;
  const WindowDefinition& definition() const noexcept { return definition_; }
};

TEST_F(ShellRecordTest, TheQuitRequestIsDueWhenTheLastOpenWindowGoesInsideTheLoop) {
  FakeWindow first{MainWindowDefinition()};
  FakeWindow second{MainWindowDefinition()};
  // A distinct identifier lets FindByIdentifier tell the two windows apart, while first keeps
  // kMainWindowId.
  second.definition_.identifier = 7;
  OpenWindows<FakeWindow> open;
  open.Add(&first);
  open.Add(&first);  // once only
  open.Add(&second);
  // The same pointer added twice counts once, so two windows are open, not three.
  EXPECT_EQ(open.size(), 2u);
  EXPECT_EQ(open.FindByIdentifier(7), &second);
  EXPECT_EQ(open.FindByIdentifier(kMainWindowId), &first);
  SetLoopEntered(true);
  EXPECT_FALSE(open.Remove(&first));   // one is still open
  EXPECT_FALSE(open.Remove(&first));   // no longer open: nothing to do
  EXPECT_TRUE(open.Remove(&second));   // the last one, inside the loop
  open.Add(&first);
  // first is the only window again, but with the flag cleared its removal asks for no quit: the
  // request depends on the flag, not only on the set becoming empty.
  SetLoopEntered(false);
  EXPECT_FALSE(open.Remove(&first));   // the last one before the loop runs: no quit request
  EXPECT_EQ(open.size(), 0u);
}

TEST(TabOrderTest, MainWindowVisitsBoxesAndButtonInCreationOrder) {
  // Every one of the main window's twelve focusable controls keeps its creation index, so the
  // fifth stop, order[4], is the button.
  const Order order = TabOrder(MainWindowDefinition());
  EXPECT_EQ(order, (Order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_STREQ(MainWindowDefinition().controls[order[4]].name, "\xB0\xB4\xC5\xA5" "1");  // 按钮1
}

// The values are 2, 1, 1, -5, 0, 1; e and f drop out, and ascending order gives d(-5), then b and
// c tied at 1 in creation order, then a(2): {3,1,2,0}. Re-enabling f and hiding c gives d, b, f,
// a: {3,1,5,0}.
TEST(TabOrderTest, SortsByValueKeepsCreationOrderOnTiesAndSkipsWhatTakesNoFocus) {
  // Copying box 0 gives all six the same other fields, so only the name, value and flags set below
  // differ.
  const ControlDefinition box = MainWindowDefinition().controls[0];
  std::vector<ControlDefinition> controls(6, box);
  const char* const names[] = {"a", "b", "c", "d", "e", "f"};
  const std::int32_t values[] = {2, 1, 1, -5, 0, 1};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    controls[i].name = names[i];
    controls[i].tab_order = values[i];
  }
  controls[4].tab_stop = false;  // no stop
  controls[5].enabled = false;   // disabled
  WindowDefinition window = MainWindowDefinition();
  window.controls = controls;
  EXPECT_EQ(TabOrder(window), (Order{3, 1, 2, 0}));
  controls[5].enabled = true;
  controls[2].visible = false;
  EXPECT_EQ(TabOrder(window), (Order{3, 1, 5, 0}));
}

// StepInTabOrder(count, from, direction) wraps at both ends. With no current stop it enters at the
// first or the last. A from past the end (12 of 12) steps forward to 0. A single stop stays put,
// and zero stops give nullopt either way.
TEST(TabOrderTest, StepsWrapBothWays) {
  struct Case {
    std::size_t count;
    std::optional<std::size_t> from;
    TabDirection direction;
    std::optional<std::size_t> to;
  };
  constexpr auto kForward = TabDirection::kForward;
  constexpr auto kBackward = TabDirection::kBackward;
  const Case cases[] = {
      {12, 0, kForward, 1},          {12, 3, kForward, 4},
      {12, 4, kForward, 5},          {12, 11, kForward, 0},
      {12, 0, kBackward, 11},        {12, 5, kBackward, 4},
      {12, std::nullopt, kForward, 0}, {12, std::nullopt, kBackward, 11},
      {12, 12, kForward, 0},         {1, 0, kForward, 0},
      {1, 0, kBackward, 0},          {0, std::nullopt, kForward, std::nullopt},
      {0, 0, kBackward, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepInTabOrder(c.count, c.from, c.direction), c.to)
        << c.count << " " << c.from.value_or(99) << " " << int(c.direction);
  }
}

TEST(TabOrderTest, NextTabStopStepsOverTheFrontEndsOwnHandles) {
  // NextTabStop works on the front-end's own handle values, here chars, not on indices. A focused
  // handle missing from the list counts as no focus.
  const std::vector<char> stops = {'a', 'b', 'c'};
  EXPECT_EQ(NextTabStop(stops, 'b', TabDirection::kForward), 'c');
  EXPECT_EQ(NextTabStop(stops, 'c', TabDirection::kForward), 'a');
  EXPECT_EQ(NextTabStop(stops, 'a', TabDirection::kBackward), 'c');
  EXPECT_EQ(NextTabStop(stops, 'x', TabDirection::kForward), 'a');   // no stop focused
  EXPECT_EQ(NextTabStop(stops, 'x', TabDirection::kBackward), 'c');
  EXPECT_EQ(NextTabStop(std::vector<char>{}, 'x', TabDirection::kForward), std::nullopt);
}

// Tab with no modifier moves forward and with Shift alone moves back. Every other modifier, Shift
// with Ctrl included, gives kNone. Escape closes only with no modifier. Enter, F1 and other keys
// give kNone.
TEST(WindowKeysTest, TakesTabShiftTabAndEscAloneAndNothingElse) {
  struct Case {
    WindowKey key;
    KeyModifiers modifiers;
    KeyAction action;
  };
  const Case cases[] = {
      {WindowKey::kTab, kNoModifiers, KeyAction::kFocusNext},
      {WindowKey::kTab, kShift, KeyAction::kFocusPrevious},
      {WindowKey::kTab, kCtrl, KeyAction::kNone},
      {WindowKey::kTab, kAlt, KeyAction::kNone},
      {WindowKey::kTab, kLogo, KeyAction::kNone},
      {WindowKey::kTab, kShift | kCtrl, KeyAction::kNone},
      {WindowKey::kEscape, kNoModifiers, KeyAction::kClose},
      {WindowKey::kEscape, kShift, KeyAction::kNone},
      {WindowKey::kEscape, kCtrl, KeyAction::kNone},
      {WindowKey::kEscape, kAlt, KeyAction::kNone},
      {WindowKey::kEnter, kNoModifiers, KeyAction::kNone},
      {WindowKey::kEnter, kCtrl, KeyAction::kNone},
      {WindowKey::kF1, kNoModifiers, KeyAction::kNone},
      {WindowKey::kOther, kNoModifiers, KeyAction::kNone},
      {WindowKey::kOther, kAlt, KeyAction::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowKeyAction(MainWindowDefinition(), c.key, c.modifiers), c.action)
        << int(c.key) << " " << int(c.modifiers);
  }
}

TEST(WindowKeysTest, EscClosesOnlyAWindowWhoseDefinitionSaysSo) {
  WindowDefinition window = MainWindowDefinition();
  // Turning esc_closes off affects Escape alone; Tab still moves the focus.
  window.esc_closes = false;
  EXPECT_EQ(WindowKeyAction(window, WindowKey::kEscape, kNoModifiers), KeyAction::kNone);
  EXPECT_EQ(WindowKeyAction(window, WindowKey::kTab, kNoModifiers), KeyAction::kFocusNext);
}

TEST(FocusMemoryTest, GivesTheRememberedControlBackElseTheFirstOfTheTabOrder) {
  // With nothing remembered, activation gives the first stop of the order passed in, here 3.
  FocusMemory memory(Order{3, 1, 2});
  EXPECT_EQ(memory.FocusOnActivation(), 3u);  // first shown
  memory.Deactivated(2);
  EXPECT_EQ(memory.FocusOnActivation(), 2u);
  EXPECT_EQ(memory.FocusOnActivation(), 2u);  // asking twice changes nothing
  // Destroyed forgets the memory only when it names the remembered control.
  memory.Destroyed(1);                        // another control: still 2
  EXPECT_EQ(memory.FocusOnActivation(), 2u);
  memory.Destroyed(2);
  EXPECT_EQ(memory.FocusOnActivation(), 3u);
  memory.Deactivated(1);
  // Deactivated(nullopt) replaces the memory with nothing, so activation falls back to the first
  // stop, 3.
  memory.Deactivated(std::nullopt);  // nothing had the focus the second time
  EXPECT_EQ(memory.FocusOnActivation(), 3u);
  // An empty order with nothing remembered has nothing to give.
  EXPECT_EQ(FocusMemory(Order{}).FocusOnActivation(), std::nullopt);
  FocusMemory empty(Order{});
  empty.Deactivated(7);  // a control outside the Tab order (a label clicked) is given back too
  EXPECT_EQ(empty.FocusOnActivation(), 7u);
}

TEST(AccessibleNamesTest, BoxesAreNamedByTheirHeadingsTheButtonByItsCaption) {
  // Code page 936 spellings.
  const std::string group1 = "1\xD7\xE9", group2 = "2\xD7\xE9", hedge = "\xB6\xD4\xB3\xE5";
  const std::string odds = "\xB8\xC5\xC2\xCA", rate = "\xB7\xB5\xBB\xB9\xB8\xC5\xC2\xCA";
  const std::string result = "\xBD\xE1\xB9\xFB";
  // Each box's name is two headings joined by one space, group heading first; the button takes its
  // caption alone.
  const std::string expected[] = {
      group1 + " " + odds + "1",  group1 + " " + odds + "2",  group1 + " " + odds + "3",
      group1 + " " + rate + "1",  "\xC0\xED\xC2\xDB" + hedge,  // 理论对冲
      group2 + " " + odds + "4",  group2 + " " + odds + "5",  group2 + " " + odds + "6",
      group2 + " " + rate + "2",  hedge + " " + result + "1", hedge + " " + result + "2",
      hedge + " " + result + "3"};
  const WindowDefinition& window = MainWindowDefinition();
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(AccessibleName(window, window.controls[i]), expected[i]) << i;
  }
  for (std::size_t i = 12; i < window.controls.size(); ++i) {
    EXPECT_EQ(AccessibleName(window, window.controls[i]), "") << i;  // labels are headings
  }
  // A box with a heading on one side only takes that heading alone.
  ControlDefinition lone = window.controls[0];
  lone.left = 300;
  lone.top = 330;  // below the foot note, right of nothing
  // With a single heading in reach, the name is control 26's text with no joining space.
  EXPECT_EQ(AccessibleName(window, lone), window.controls[26].text);
}

TEST(PlacementTest, CentresOnTheFullScreenTruncatingTowardZero) {
  // Each coordinate is (screen - window) / 2 with integer division: (1024-483)/2 = 270 and
  // (768-366)/2 = 201. (400-483)/2 = -83/2 gives -41, not -42. (482-483)/2 gives 0.
  EXPECT_EQ(CentreOnScreen(1024, 768, 483, 366), (ScreenPoint{270, 201}));
  EXPECT_EQ(CentreOnScreen(400, 768, 483, 366), (ScreenPoint{-41, 201}));
  EXPECT_EQ(CentreOnScreen(1920, 1080, 483, 366), (ScreenPoint{718, 357}));
  EXPECT_EQ(CentreOnScreen(482, 365, 483, 366), (ScreenPoint{0, 0}));
}

// The first value is inner_top + (inner_height - line_height)/2, truncated, and the second adds
// line_height. So 2 + 11/2 = 7 and 7 + 17 = 24. With a line taller than the box, (10-13)/2 = -1,
// so the line starts above it and ends at 12.
TEST(EditBoxLineTest, TheLineIsCentredTheBandsAreTheFrames) {
  struct Case {
    std::int32_t inner_top, inner_height, line_height;
    TextArea area;
  };
  const Case cases[] = {
      {2, 28, 17, {7, 24}}, {2, 28, 18, {7, 25}}, {1, 30, 16, {8, 24}},
      {0, 32, 32, {0, 32}}, {0, 10, 13, {-1, 12}}, {0, 10, 14, {-2, 12}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditBoxTextArea(c.inner_top, c.inner_height, c.line_height), c.area)
        << c.inner_top << " " << c.inner_height << " " << c.line_height;
  }
  const TextArea area{7, 24};
  // The area is half-open: 7 and 23 are inside, 6 and 24 are not.
  for (const std::int32_t y : {-3, 0, 4, 6, 24, 29, 31, 40}) EXPECT_FALSE(IsInTextArea(area, y)) << y;
  for (const std::int32_t y : {7, 15, 23}) EXPECT_TRUE(IsInTextArea(area, y)) << y;
}

TEST(PastedLineTest, EndsBeforeTheFirstCarriageReturnOrLineFeedAndKeepsTheRest) {
  struct Case {
    std::u16string_view pasted;
    std::u16string_view line;
  };
  // Only CR and LF end the line. Tab, VT, FF, NEL, LS and PS stay, an embedded NUL stays, and a
  // surrogate pair before CR LF is kept whole.
  const Case cases[] = {
      {u"", u""},
      {u"2.5", u"2.5"},
      {u"2.5\n3", u"2.5"},
      {u"2.5\r\n3", u"2.5"},
      {u"2.5\r3", u"2.5"},
      {u"2.5\n\r3", u"2.5"},
      {u"\n2.5", u""},
      {u"\r2.5", u""},
      {u"\r\n\r\n", u""},
      {u"2.5\t3", u"2.5\t3"},
      {u"\t2.5 ", u"\t2.5 "},
      {u"2.5\v3\f4\u0085" "5\u2028" "6\u2029" "7", u"2.5\v3\f4\u0085" "5\u2028" "6\u2029" "7"},
      {u"\u0D0A\u0A0D", u"\u0D0A\u0A0D"},  // characters, not bytes
      {std::u16string_view(u"2\0" "5\n", 4), std::u16string_view(u"2\0" "5", 3)},
      {u"\U0001F600\r\n1", u"\U0001F600"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PastedLine(c.pasted), c.line) << ::testing::PrintToString(std::u16string(c.pasted));
  }
  // Windows's strings the same way.
  EXPECT_EQ(PastedLine(std::wstring_view(L"2.5\r\n3")), std::wstring_view(L"2.5"));
  EXPECT_EQ(PastedLine(std::wstring_view(L"\n2.5")), std::wstring_view(L""));
  EXPECT_EQ(PastedLine(std::wstring_view(L"2.5\t3")), std::wstring_view(L"2.5\t3"));
}

// The table every front-end pastes follows the rule, the long case included.
TEST(PastedLineTest, TheSharedCasesFollowTheRule) {
  // Every shared case is expanded by LongText on both sides, so the table's long case is compared
  // at full length.
  for (const testing::PasteCase& c : testing::kPasteCases) {
    const std::u16string pasted = testing::LongText(c.pasted);
    EXPECT_EQ(std::u16string(PastedLine(std::u16string_view(pasted))), testing::LongText(c.kept))
        << c.what;
  }
  const std::u16string long_pasted = testing::LongText(u"2.\u2026\n7");
  EXPECT_EQ(long_pasted.size(), 100'002u);
  // The kept line is two units shorter than the pasted text: the line feed and the 7 after it.
  EXPECT_EQ(PastedLine(std::u16string_view(long_pasted)).size(), 100'000u);
}

// Each CR and each LF becomes exactly one space, so CR LF gives two and the length never changes.
// MakeLabelLine must agree with LabelLine on every case.
TEST(LabelLineTest, EachCarriageReturnAndLineFeedIsOneSpaceTheRestStays) {
  struct Case {
    std::u16string_view text;
    std::u16string_view line;
  };
  const Case cases[] = {
      {u"", u""},
      {u"\u6982\u73871", u"\u6982\u73871"},                     // 概率1
      {u"\r", u" "},
      {u"\n", u" "},
      {u"\r\n", u"  "},
      {u"\n\r", u"  "},
      {u"\r\r\n\n", u"    "},
      {u"\u3011\r\n\r\n\u8F6F", u"\u3011    \u8F6F"},           // 】 CR LF CR LF 软
      {u"\r1\n", u" 1 "},
      {u"\U0001F600\r\n", u"\U0001F600  "},                    // after a surrogate pair
      {u"a\tb\vc\fd\u0085e\u2028f", u"a\tb\vc\fd\u0085e\u2028f"},  // other breaks are not this rule's
      {u"\u0D0A\u0A0D", u"\u0D0A\u0A0D"},                       // characters, not bytes
      {std::u16string_view(u"1\0\r", 3), std::u16string_view(u"1\0 ", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LabelLine(c.text), c.line) << ::testing::PrintToString(std::u16string(c.text));
    std::u16string in_place(c.text);
    MakeLabelLine(in_place);
    EXPECT_EQ(in_place, c.line);
  }
  // LabelLineCharacter maps one unit at a time: space stays space, and tab is left as it is.
  EXPECT_EQ(LabelLineCharacter(u'\r'), u' ');
  EXPECT_EQ(LabelLineCharacter(u'\n'), u' ');
  EXPECT_EQ(LabelLineCharacter(u' '), u' ');
  EXPECT_EQ(LabelLineCharacter(u'\t'), u'\t');
}

// A stand-in for a code page: it holds ASCII, the CJK block and the euro sign only.
bool StandInHolds(char16_t c) { return (c >= 0x4E00 && c <= 0x9FA5) || c == 0x20AC; }

// PrepareForCodePage936 gives nullopt when nothing changes, so the helper falls back to the input
// and every case compares a whole text.
std::u16string Prepared(std::u16string_view text) {
  auto prepared = PrepareForCodePage936(text, StandInHolds);
  return prepared ? *prepared : std::u16string(text);
}

TEST(UnencodableTest, OneMarkPerCharacterZeroAsSpaceTheRestKept) {
  using namespace std::string_view_literals;
  struct Case {
    std::u16string_view text, prepared;
  };
  // One '?' per missing character: a two-unit character gets one mark, and each lone surrogate
  // gets its own. NUL becomes a space. ASCII, DEL and 0x01 included, stays, as does anything
  // StandInHolds accepts.
  const Case cases[] = {
      {u"2.5😀3", u"2.5?3"},           {u"😀😀概", u"??概"},
      {u"\xD800" "1"sv, u"?1"},        {u"1\xDC00"sv, u"1?"},
      {u"5\xD83D"sv, u"5?"},           {u"\xDC00\xD800"sv, u"??"},
      {u"한1", u"?1"},                 {u"4\uFEFF9", u"4?9"},
      {u"2.5\0003"sv, u"2.5 3"},       {u"\0\0"sv, u"  "},
      {u"€1", u"€1"},                  {u"\x7F\x01", u"\x7F\x01"},
      {u"\U000E0041x", u"?x"},         {u"", u""},
  };
  for (const Case& c : cases) {
    const std::u16string got = Prepared(c.text);
    // The message narrows each unit to a char, which is readable for the marks and spaces.
    EXPECT_TRUE(got == c.prepared) << std::string(got.begin(), got.end());
  }
}

TEST(UnencodableTest, ATextWithNothingToChangeGivesNull) {
  EXPECT_FALSE(PrepareForCodePage936(u"概率1 2.10", StandInHolds).has_value());
  EXPECT_FALSE(PrepareForCodePage936(u"", StandInHolds).has_value());
  EXPECT_TRUE(PrepareForCodePage936(u"a\xFEFF", StandInHolds).has_value());
}

TEST(UnencodableTest, AsciiIsNeverAskedAboutAndEachCharacterOnceThroughTheCache) {
  int asked = 0;
  // The predicate is asked once for the CJK character and once for the Hangul one, and never for
  // ASCII. The second call reuses the answer stored in held, so asked stays 2 across calls.
  HeldCharacters held([&asked](char16_t c) {
    ++asked;
    return StandInHolds(c);
  });
  EXPECT_EQ(*PrepareForCodePage936(u"概概한한abc概", held), u"概概??abc概");
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(*PrepareForCodePage936(u"한", held), u"?");
  EXPECT_EQ(asked, 2);
}

TEST(CodePage936BytesTest, CharactersAreOneOrTwoBytesByTheLeadAndTrailRule) {
  using namespace std::string_view_literals;
  // IsAscii holds while every byte is below 0x80, 0x7F included.
  EXPECT_TRUE(IsAscii("2.10\x7F"sv));
  EXPECT_FALSE(IsAscii("2\x80"sv));
  const struct {
    std::string_view bytes;
    std::size_t width;
  } cases[] = {{"\xB8\xC5"sv, 2}, {"\x81\x40"sv, 2}, {"\xFE\xFE"sv, 2}, {"\xB8"sv, 1},
               {"\x81" "1"sv, 1},  {"\x81\x7F"sv, 1}, {"\x81\xFF"sv, 1}, {"\x80\xB8"sv, 1},
               {"\xFF\xA1"sv, 1}, {"a\xB8"sv, 1}};
  for (const auto& c : cases) EXPECT_EQ(CharacterWidth(c.bytes, 0), c.width) << c.bytes;
}

TEST(CodePage936BytesTest, ByteByByteKeepsEverythingAfterABadPiece) {
  using namespace std::string_view_literals;
  // A stand-in converter that knows 概 (B8 C5) and the euro sign (80) only.
  std::vector<std::string_view> asked;
  const auto decode = [&asked](std::string_view piece, std::u16string& out) {
    asked.push_back(piece);
    if (piece == "\xB8\xC5"sv) out.push_back(u'概');
    else if (piece == "\x80"sv) out.push_back(u'€');
    else return false;
    return true;
  };
  std::u16string out;
  // 'a' and '1' are appended without asking decode. B8 C5 decodes. 81 before '1' is a piece of
  // width 1 and is refused, giving one U+FFFD. 80 decodes, B0 A1 is refused as a pair, and the
  // trailing B8 is refused alone, each giving one U+FFFD.
  DecodeByteByByte("a\xB8\xC5\x81" "1\x80\xB0\xA1\xB8"sv, out, decode);
  EXPECT_EQ(out, u"a概\uFFFD" "1€\uFFFD\uFFFD");
  EXPECT_EQ(asked, (std::vector<std::string_view>{"\xB8\xC5"sv, "\x81"sv, "\x80"sv, "\xB0\xA1"sv,
                                                  "\xB8"sv}));
}

TEST(CodePage936BytesTest, AnAsciiTextNeedsNoConverterAndZeroBecomesASpace) {
  using namespace std::string_view_literals;
  EXPECT_EQ(AsciiToCodePage936(u"2.10"), "2.10");
  EXPECT_EQ(AsciiToCodePage936(u""), "");
  EXPECT_EQ(AsciiToCodePage936(u"2.5\0" "3"sv), "2.5 3");
  // Any unit at or above 0x80 gives nullopt, whether it is U+0080 or a CJK character.
  EXPECT_EQ(AsciiToCodePage936(u"2\u0080"), std::nullopt);
  EXPECT_EQ(AsciiToCodePage936(u"概"), std::nullopt);
}

// The shared table itself: each case names one character or one text, so a front-end's test
// reads every case the same way.
TEST(UnencodableTest, TheSharedCasesFollowTheRule) {
  for (const testing::CharacterCase& c : testing::kCharacterCases) {
    // A character case must be marked "?", or have a nonzero code, or read as " "; in effect, code
    // 0 is allowed only "?" or a space.
    const bool marked = c.cp936 == "?";
    const bool held = !marked && c.code != 0;
    EXPECT_TRUE(marked || held || c.cp936 == " ") << c.what;
    // Anything above the Basic Multilingual Plane, and any surrogate on its own, must be marked.
    if (c.code > 0xFFFF || (c.code >= 0xD800 && c.code <= 0xDFFF)) {
      EXPECT_TRUE(marked) << c.what;
    }
  }
  for (const testing::TextCase& c : testing::kTextCases) {
    // No text case's expected bytes may hold a NUL, since zero is written as a space.
    EXPECT_EQ(c.cp936.find('\0'), std::string_view::npos);
  }
}

}  // namespace
}  // namespace quillorn::ui

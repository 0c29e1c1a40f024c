#pragma once
// What a pointer in an edit box and the arrow keys do, the same on every front-end: the cases
// each front-end's window test runs on its own window. Where a click lands is decided by the
// window layer's rule (ui/edit_box_line.h) with the front-end's own frame and line height:
//
//   a press on the text line   -> the box takes the focus and the caret; a drag selects
//   a press in a band          -> nothing: focus, caret, selection and text stay as they were,
//                                 and a drag that starts there selects nothing
//   an arrow key on 按钮1 or a box -> the focus stays where it is (the window's key table takes
//                                 Tab, Shift+Tab and Esc alone); the button is not pressed
#include <cstdint>

#include "ui/edit_box_line.h"

namespace quillorn::ui::testing {

inline constexpr int kButton = 0;  // 按钮1 where a case names a box number

// One press of the left button in box `box`, at height `row` of the box (from its top edge when
// not negative, from its bottom edge when negative: -1 is the last row) and half way across; then
// the release, at the box's right end when `drag`, else where it was pressed. Before it the focus
// is on `focus_before` (a box number, or kButton), the box holds "2.5" with the caret at its end
// and nothing selected.
struct BoxClickCase {
  const char* what;
  int box;
  std::int32_t row;
  int focus_before;
  bool drag;
};

inline constexpr BoxClickCase kBoxClickCases[] = {
    {"3 rows below the top edge, the focus in another box", 2, 3, 1, false},
    {"4 rows above the bottom edge, the focus in another box", 2, -5, 1, false},
    {"the first row", 2, 0, 1, false},
    {"the last row", 2, -1, 1, false},
    {"the middle row", 2, 16, 1, false},
    {"3 rows below the top edge, the box focused", 2, 3, 2, false},
    {"the middle row, the focus on the button", 2, 16, kButton, false},
    {"a read-only box's top band", 4, 3, 1, false},
    {"a read-only box's middle row", 4, 16, 1, false},
    {"a drag from the top band", 2, 3, 2, true},
    {"a drag from the bottom band", 2, -4, 2, true},
    {"a drag along the text line", 2, 16, 2, true},
};

// Besides the cases above, each front-end presses every row of one box, once with the focus in
// the box and once with it in another box.
inline constexpr int kEveryRowBox = 6;

// The row a case presses, in the box's own coordinates.
constexpr std::int32_t RowIn(std::int32_t box_height, std::int32_t row) noexcept {
  return row >= 0 ? row : box_height + row;
}

// Whether a press at `y` reaches the text line, by the window layer's rule.
constexpr bool ReachesTheLine(TextArea area, std::int32_t y) noexcept {
  return IsInTextArea(area, y);
}

enum class Arrow { kUp, kDown, kLeft, kRight };
inline constexpr Arrow kArrows[] = {Arrow::kUp, Arrow::kDown, Arrow::kLeft, Arrow::kRight};
inline constexpr const char* kArrowNames[] = {"Up", "Down", "Left", "Right"};
// The controls each arrow is pressed on: the button, an input box, the two kinds of output box.
inline constexpr int kArrowControls[] = {kButton, 1, 5, 4, 11};

}  // namespace quillorn::ui::testing

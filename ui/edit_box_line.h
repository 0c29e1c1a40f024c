#pragma once
// Where an edit box shows its one line of text. Inside the frame, the text area is exactly one
// line high and spans the whole inner width; its top is the inner top edge plus half of
// (inner height - line height), the half truncated toward zero. The bands above and below it
// belong to the frame: they show nothing, and a click there places no caret, starts no
// selection and moves no focus.
//
//   EditBoxTextArea(2, 28, 17)  -> {top 7, bottom 24}   (a 32-high box with a 2-pixel frame:
//                                                        bands 2..6 and 24..29 are the frame's)
//   EditBoxTextArea(2, 28, 18)  -> {top 7, bottom 25}   ((28 - 18) / 2 = 5)
//   EditBoxTextArea(0, 10, 13)  -> {top -1, bottom 12}  (a line taller than the box: -3 / 2 = -1)
//   IsInTextArea({7, 24}, 7) -> true,  IsInTextArea({7, 24}, 23) -> true
//   IsInTextArea({7, 24}, 6) -> false, IsInTextArea({7, 24}, 24) -> false   (the frame's)
//
//   EditBoxHeight(32, 17, 2)  -> 32   (one line and two edges fit)
//   EditBoxHeight(32, 40, 2)  -> 44   (a large font: exactly one line and the two edges)
// All values are pixels in the box's own coordinates, y growing downwards.
#include <algorithm>
#include <cstdint>

namespace quillorn::ui {

struct TextArea {
  std::int32_t top;     // first row of the line
  std::int32_t bottom;  // first row below it
  friend bool operator==(const TextArea&, const TextArea&) = default;
};

constexpr TextArea EditBoxTextArea(std::int32_t inner_top, std::int32_t inner_height,
                                   std::int32_t line_height) noexcept {
  const std::int32_t top = inner_top + (inner_height - line_height) / 2;
  return {top, top + line_height};
}

// True when a point at height `y` lies on the text line; false in a band (or outside the box).
constexpr bool IsInTextArea(TextArea area, std::int32_t y) noexcept {
  return y >= area.top && y < area.bottom;
}

// The height a box is made at creation: its stored height, or exactly one line of its font and
// the 3-D edge above and below when that is more. Width and position stay.
constexpr std::int32_t EditBoxHeight(std::int32_t stored, std::int32_t line_height,
                                     std::int32_t edge) noexcept {
  return std::max(stored, line_height + 2 * edge);
}

}  // namespace quillorn::ui

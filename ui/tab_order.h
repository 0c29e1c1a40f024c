#pragma once
// The Tab order of a window: the controls that take the focus by the keyboard (visible, enabled
// tab stops), sorted by ascending tab-order value, creation order among equal values. Controls
// are named by their index in the definition's creation order.
//
//   TabOrder(MainWindowDefinition())  -> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}
//                                        (编辑框1-4, 按钮1, 编辑框5-11; the labels take no focus)
//   tab-order values {0: 2, 1: 1, 2: 1}  -> {1, 2, 0}   (ties keep creation order)
//
//   StepInTabOrder(12, 3, kForward)        -> 4    (编辑框4 -> 按钮1)
//   StepInTabOrder(12, 11, kForward)       -> 0    (编辑框11 -> 编辑框1: wraps)
//   StepInTabOrder(12, 0, kBackward)       -> 11   (编辑框1 -> 编辑框11: wraps)
//   StepInTabOrder(12, nullopt, kForward)  -> 0    (nothing focused: the first)
//   StepInTabOrder(12, nullopt, kBackward) -> 11   (nothing focused: the last)
//   StepInTabOrder(0, ...)                 -> nullopt
//
//   NextTabStop({a, b, c}, b, kForward)    -> c      (the same step on the stops themselves;
//   NextTabStop({a, b, c}, x, kBackward)   -> c       x, no stop, counts as nothing focused)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/window_definition.h"

namespace quillorn::ui {

enum class TabDirection : std::uint8_t { kForward, kBackward };

// Indices into definition.controls, in Tab order.
std::vector<std::size_t> TabOrder(const WindowDefinition& definition);

// The position in a Tab order of `count` stops that the Tab key reaches from `current` (a
// position in the same order, or none when no stop has the focus); none for an empty order.
std::optional<std::size_t> StepInTabOrder(std::size_t count, std::optional<std::size_t> current,
                                          TabDirection direction) noexcept;

// The stop that the Tab key reaches from `focused`, among `stops` in Tab order (each front-end's
// own control handles); none when there is no stop.
template <class Control>
std::optional<Control> NextTabStop(const std::vector<Control>& stops, const Control& focused,
                                   TabDirection direction) {
  const auto it = std::find(stops.begin(), stops.end(), focused);
  const std::optional<std::size_t> current =
      it == stops.end() ? std::nullopt
                        : std::optional<std::size_t>(static_cast<std::size_t>(it - stops.begin()));
  const std::optional<std::size_t> next = StepInTabOrder(stops.size(), current, direction);
  if (!next) return std::nullopt;
  return stops[*next];
}

}  // namespace quillorn::ui

/*
 * Builds a window's Tab order from its definition and steps through it with wrap-around. TabOrder
 * yields creation-order indices; StepInTabOrder works on positions within such a list, so callers
 * map between the two.
 */
#include "ui/tab_order.h"

#include <algorithm>

namespace quillorn::ui {

std::vector<std::size_t> TabOrder(const WindowDefinition& definition) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < definition.controls.size(); ++i) {
    const ControlDefinition& control = definition.controls[i];
    // Hidden or disabled controls are dropped here, so Tab never lands on them.
    if (control.tab_stop && control.visible && control.enabled) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return definition.controls[a].tab_order < definition.controls[b].tab_order;
  });
  return order;
}

std::optional<std::size_t> StepInTabOrder(std::size_t count, std::optional<std::size_t> current,
                                          TabDirection direction) noexcept {
  if (count == 0) return std::nullopt;
  const bool forward = direction == TabDirection::kForward;
  // Nothing focused (or a position outside the order): start from the first or the last.
  if (!current || *current >= count) return forward ? 0 : count - 1;
  // Adding count before subtracting keeps the unsigned value from wrapping below zero: with count
  // 12 and current 0, (0 + 12 - 1) % 12 is 11.
  return forward ? (*current + 1) % count : (*current + count - 1) % count;
}

}  // namespace quillorn::ui

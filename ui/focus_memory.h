#pragma once
// Where the focus goes when a window is activated: it remembers the focused control when it
// loses activation and gives the focus back to it on activation, if that control still exists;
// otherwise to the first control of the Tab order (lowest tab-order value, earliest created on a
// tie). Controls are named by their index in the definition's creation order.
//
//   FocusMemory memory(TabOrder(MainWindowDefinition()));
//   memory.FocusOnActivation()                 -> 0   (first shown: 编辑框1)
//   memory.Deactivated(6); FocusOnActivation() -> 6   (编辑框6 gets the focus back)
//   memory.Deactivated(6); memory.Destroyed(6);
//   memory.FocusOnActivation()                 -> 0   (gone: the first of the Tab order)
//   memory.Deactivated(std::nullopt); FocusOnActivation() -> 0   (nothing had the focus)
//   FocusMemory({}).FocusOnActivation()         -> nullopt   (no control takes the focus)
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace quillorn::ui {

class FocusMemory {
 public:
  explicit FocusMemory(std::vector<std::size_t> tab_order) : tab_order_(std::move(tab_order)) {}

  // The window lost activation while `focused` had the focus (none: no control had it).
  void Deactivated(std::optional<std::size_t> focused) noexcept { remembered_ = focused; }
  // The control was destroyed; it can no longer get the focus back.
  void Destroyed(std::size_t control) noexcept {
    if (remembered_ == control) remembered_.reset();
  }
  // The control to focus as the window is activated; none when no control takes the focus.
  std::optional<std::size_t> FocusOnActivation() const noexcept {
    if (remembered_) return remembered_;
    if (tab_order_.empty()) return std::nullopt;
    return tab_order_.front();
  }

 private:
  std::vector<std::size_t> tab_order_;
  std::optional<std::size_t> remembered_;
};

}  // namespace quillorn::ui

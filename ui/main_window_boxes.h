#pragma once
// The calculation's view of the main window, the same for every front-end: box n is 编辑框n,
// read and written through the front-end's own GetControlText and SetControlText.
//
//   MainWindowBoxName(1)  -> "编辑框1" (code page 936)     MainWindowBoxName(11) -> "编辑框11"
//   MainWindowBoxName(0), MainWindowBoxName(12)  -> ""    (no such box: the front-end reports
//                                                          "指定窗口尚未载入" for it)
#include <array>
#include <cstdint>
#include <string_view>

#include "app/text_memory.h"
#include "hedge/hedge.h"
#include "ui/window_definition.h"

namespace quillorn::ui {

constexpr std::string_view MainWindowBoxName(int box) noexcept {
#define QUILLORN_EDIT_BOX "\xB1\xE0\xBC\xAD\xBF\xF2"  // 编辑框
  constexpr std::array<const char*, 12> kNames = {
      "",
      QUILLORN_EDIT_BOX "1", QUILLORN_EDIT_BOX "2", QUILLORN_EDIT_BOX "3", QUILLORN_EDIT_BOX "4",
      QUILLORN_EDIT_BOX "5", QUILLORN_EDIT_BOX "6", QUILLORN_EDIT_BOX "7", QUILLORN_EDIT_BOX "8",
      QUILLORN_EDIT_BOX "9", QUILLORN_EDIT_BOX "10", QUILLORN_EDIT_BOX "11"};
#undef QUILLORN_EDIT_BOX
  return box >= 1 && box <= 11 ? kNames[static_cast<std::size_t>(box)] : std::string_view();
}

template <Text (*Get)(std::uint32_t, std::string_view),
          void (*Set)(std::uint32_t, std::string_view, const char*)>
class MainWindowBoxes final : public HedgeBoxes {
 public:
  Text GetControlText(int box) override { return Get(kMainWindowId, MainWindowBoxName(box)); }
  void SetControlText(int box, const char* text) override {
    Set(kMainWindowId, MainWindowBoxName(box), text);
  }
};

}  // namespace quillorn::ui

#pragma once
// What a screen reader calls each control of the Windows window: the names of the window layer
// (an edit box by its headings, "1组 概率1"; the button by its caption), given to Microsoft
// Active Accessibility by dynamic annotation (IAccPropServices::SetHwndPropStr, PROPID_ACC_NAME).
// oleacc and ole32 are loaded from the system folder; without them the controls keep the
// names Windows gives them.
#include <windows.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "ui/window_definition.h"

namespace quillorn::win32 {

struct AccessibleNameRequest {
  std::size_t control;  // index in creation order
  std::wstring name;
};
// The names to give: one per edit box and button, in creation order.
//   {0, L"1组 概率1"}, ..., {4, L"理论对冲"}, ..., {11, L"对冲 结果3"}
std::vector<AccessibleNameRequest> AccessibleNameRequests(const ui::WindowDefinition& definition);

// Annotates each edit box and button of `controls` (one per control of the definition, in
// creation order) with its name; returns how many names were set (0 where the system offers no
// annotation service: wine 8 has none).
std::size_t AnnotateAccessibleNames(const ui::WindowDefinition& definition,
                                    std::span<const HWND> controls);

}  // namespace quillorn::win32

#pragma once
// The edit boxes: Windows's single-line EDIT control with a sunken 3-D edge that the program
// draws itself (dark above and left, light below and right, also with common controls 6, whose
// theme would draw a flat line), centred text that scrolls sideways, no length limit, selection
// shown only with the focus, read-only where the definition says so. The one-line text area
// sits in the middle of the box; the bands above and below it belong to the frame, so a click
// there places no caret and moves no focus. A paste puts in the pasted text up to its first line
// break, by the window layer's rule (ui/pasted_line.h), not by the control's own.
//
//   a box 32 high with a 13-pixel line: client area 13 high, bands of (28 - 13) / 2 = 7 above
//   and 8 below inside the 2-pixel edge
#include <windows.h>

#include "ui/window_definition.h"

namespace quillorn::win32 {

// Sent by a box to its parent when an accessibility client first asks the box for its object
// (WM_GETOBJECT), before the box answers: the parent gives the names then.
inline constexpr UINT kAccessibleObjectAsked = WM_APP + 1;

// A hidden edit box child of `parent` with control id `id`.
HWND CreateEditBox(HWND parent, const ui::ControlDefinition& control, int id, HINSTANCE instance);
// Sets the box's font and lays its text area out again for it; a box lower than one line and
// the two 3-D edges is made that high.
void SetEditBoxFont(HWND box, HFONT font);
// The box's text area in box-window coordinates (for tests and painting).
RECT EditBoxTextArea(HWND box);

}  // namespace quillorn::win32

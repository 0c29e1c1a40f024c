#pragma once
// Labels painted by the program: the area filled with the button-face colour, the text in black
// as one line (each CR and LF drawn as a space, ui/label_line.h), centred or from the left edge,
// vertically centred and clipped to the label. A label never takes the focus and a click on it
// changes nothing.
#include <windows.h>

#include "ui/window_definition.h"

namespace quillorn::win32 {

// Registers the label's window class once; false if Windows refuses.
bool RegisterLabelClass(HINSTANCE instance);
// A hidden label child of `parent` showing `text` (UTF-16), aligned as the definition says.
HWND CreateLabel(HWND parent, const ui::ControlDefinition& control, const wchar_t* text,
                 HINSTANCE instance);
// The flags the label draws with: one line, vertically centred, nothing else.
UINT LabelDrawFlags(ui::TextAlignment alignment) noexcept;

}  // namespace quillorn::win32

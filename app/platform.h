#pragma once
// The routines every front-end supplies. They are declared here once; each front-end (Qt in
// ui/qt and app/qt, Win32 in ui/win32 and app/win32) defines all of them, and the build links
// exactly one. Everything else of the shell (app/program_entry.h) is written once, on top of
// these, without a toolkit.
//
// Texts are code page 936 bytes on this side; each front-end converts them at its own boundary.
//
//   GetControlText(kMainWindowId, "编辑框1")  with "2.10" in the box -> Text "2.10"
//   GetControlText(kMainWindowId, "编辑框1")  with the box empty      -> absent Text
//   SetControlText(kMainWindowId, "编辑框4", "93.1%")  -> the box shows 93.1%, one notification
//   SetControlText(kMainWindowId, "编辑框4", nullptr)  -> the box is empty
//   either, with the window not open  -> ReportFatalError("未载入欲访问窗口组件所在的窗口", 0)
//   either, with no edit box of that name -> ReportFatalError("指定窗口尚未载入", 0)
//   LoadWindow(kMainWindowId)  -> the main window is open, shown centred and active, the focus
//                                 in 编辑框1
//   LoadWindow(0x1234)         -> ReportFatalError("载入启动窗口失败", 0)
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/text_memory.h"

namespace quillorn {

// A new text holding the box's whole text in code page 936, or an absent text for an empty
// box. Changes nothing in the box: not its text, caret, selection, focus or scroll position.
Text GetControlText(std::uint32_t window, std::string_view box);
// Replaces the box's whole text with a copy of `text` (nullptr empties it), read-only or not;
// moves no focus and raises the box's text-changed notification exactly once.
void SetControlText(std::uint32_t window, std::string_view box, const char* text);

// Builds the window with this identifier from the definitions read (ui/window_shell_record.h),
// shows it centred and activates it. Reports "载入启动窗口失败" when no definition has the
// identifier or the toolkit cannot create the window or one of its controls.
void LoadWindow(std::uint32_t identifier);
// How many of the program's windows are open.
std::size_t OpenWindowCount() noexcept;

// Takes one event at a time, the window's own keys first (ui/window_keys.h), until the quit
// request; returns the request's code.
int RunPlatformEventLoop();
// Posts the quit request with `code`; the loop ends once it takes it.
void PostQuitRequest(int code) noexcept;

// Makes the folder of the program's own executable the current directory; a folder that
// cannot be entered leaves the directory as it was.
void EnterExecutableFolder();

// The fatal report as the person sees it: a modal message box without owner, the caption, the
// error icon and one OK button; returns once it is dismissed.
void PresentFatalReport(std::string_view caption, std::string_view text);

}  // namespace quillorn

#pragma once
// The life of the program, the same on every front-end, on the routines of app/platform.h:
//
//   ProgramEntry(): InitShell; floating point reset (round to nearest, every exception masked);
//                   OnStart; SetExitRoutine(OnExit); LoadWindow(0x52010001); RunEventLoop;
//                   returns 0
//   RunShell()    -> the fatal report in the front-end's message box; ProgramEntry; CleanUp(0);
//                    then the code of the quit request that ended the loop (the exit code)
// A front-end's main does what its toolkit needs first (a QApplication, the DLL search) and
// then calls RunShell. Where the loop never returns to its caller (the browser owns it), the
// front-end ends the life with FinishShell once the quit request comes.
//
//   FinishShell(0)  -> CleanUp(0) (OnExit once), then 0
#include <cstdint>
#include <span>

#include "ui/window_definition.h"

namespace quillorn {

int RunShell();
// What follows the loop's end: the quit request's code kept for QuitCode(), CleanUp(0); returns
// the exit code.
int FinishShell(int quit_code);
std::int32_t ProgramEntry();

// Sets the current directory to the folder of the program's executable, reads the window
// definitions and binds the click of 按钮1 to CalculateHedge. Reports "载入窗口模板数据段出错!"
// when the definitions cannot be read.
void InitShell();
// The same with other definitions, for the path where they are unusable.
void InitShellFrom(std::span<const ui::WindowDefinition> definitions);

// The click of 按钮1: the hedge calculation on the main window's edit boxes, read and written
// with GetControlText and SetControlText.
void CalculateHedge();

// Sets the loop-entered flag, returns at once when no window is open, else runs the front-end's
// loop until the quit request; the request's code is kept for QuitCode().
void RunEventLoop();
int QuitCode() noexcept;

}  // namespace quillorn

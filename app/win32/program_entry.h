#pragma once
// The life of the program on Windows: start-up, the message loop and the end.
//
//   RunProgram()   -> DLLs from the system folder only; the window opens; after it is closed:
//                     CleanUp(0), then the quit request's code (0) as the exit code
//   ProgramEntry(): InitShell; floating point reset (round to nearest, every exception masked);
//                   OnStart; SetExitRoutine(OnExit); LoadWindow(0x52010001); RunEventLoop;
//                   returns 0
// The command line is never read.
#include <windows.h>

#include <cstdint>
#include <span>

#include "ui/window_definition.h"

namespace quillorn::win32 {

// The process's DLL search: the system folder only (never the program's or the current folder).
void LoadDllsFromSystemFolderOnly() noexcept;

int RunProgram();
std::int32_t ProgramEntry();

// Current directory = the executable's folder, definitions read, 按钮1 bound to the hedge
// calculation. Reports "载入窗口模板数据段出错!" when the definitions cannot be read.
void InitShell();
void InitShellFrom(std::span<const ui::WindowDefinition> definitions);

// The keys of the window's key table, taken before the focused control sees them: true when
// `message` was one of them and has been handled.
bool PreTranslateKey(const MSG& message);

// Sets the loop-entered flag, returns at once when no window is open, else takes one message at
// a time until the quit request; its code is kept for QuitCode().
void RunEventLoop();
int QuitCode() noexcept;

}  // namespace quillorn::win32

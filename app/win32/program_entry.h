#pragma once
// The program on Windows: the DLL search, then the shell's life (app/program_entry.h).
//
//   RunProgram()   -> DLLs from the system folder only; the window opens; after it is closed:
//                     CleanUp(0), then the quit request's code (0) as the exit code
// The command line is never read.
#include <windows.h>

namespace quillorn::win32 {

// The process's DLL search: the system folder only (never the program's or the current folder).
void LoadDllsFromSystemFolderOnly() noexcept;

int RunProgram();

// The keys of the window's key table, taken before the focused control sees them: true when
// `message` was one of them and has been handled.
bool PreTranslateKey(const MSG& message);

}  // namespace quillorn::win32

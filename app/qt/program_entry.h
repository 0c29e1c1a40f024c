#pragma once
// The program on Qt: a QApplication, then the shell's life (app/program_entry.h).
//
//   RunProgram()  -> the window opens; after it is closed: CleanUp(0), then 0 (the exit code)
//   RunProgram() where no display can be opened -> the report "载入启动窗口失败" on standard
//                    error, exit code -1 (255), without Qt's abort
namespace quillorn::qt {

// Makes the QApplication from a fixed argument list (the command line is ignored), runs
// RunShell and returns the code of the quit request that ended the loop. `before_start`, when
// given, runs just before the shell starts (the start-up benchmark puts its first-paint probe
// there).
int RunProgram(void (*before_start)() = nullptr);

}  // namespace quillorn::qt

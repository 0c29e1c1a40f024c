// Quillorn for Windows: two groups of decimal odds in, return rates and hedge results out.
#include "app/win32/program_entry.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return quillorn::win32::RunProgram();
}

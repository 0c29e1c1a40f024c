// The program's own start-up, RunProgram itself, with the first-paint probe added.
#include "app/qt/program_entry.h"
#include "first_paint_probe.h"

int main() { return quillorn::qt::RunProgram(&InstallFirstPaintProbe); }

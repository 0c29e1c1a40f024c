// Quillorn in the browser: the page's script starts this once the WebAssembly module is ready.
#include "app/program_entry.h"

int main() { return quillorn::RunShell(); }

// The event loop as the browser has it (app/platform.h). The browser runs the page's loop
// itself and calls in for each event (ui/web/page_events.cpp), one at a time, each to its end;
// the program hands the loop over and its start-up stack is given up.
#include <emscripten/emscripten.h>

#include "app/platform.h"
#include "app/program_entry.h"

extern "C" void quillorn_page_close(int code);

namespace quillorn {

int RunPlatformEventLoop() {
  // Never returns: the runtime stays alive for the page's events.
  emscripten_exit_with_live_runtime();
  return 0;
}

void PostQuitRequest(int code) noexcept {
  // RunShell's own continuation is gone with the handed-over loop: end the life here.
  quillorn_page_close(FinishShell(code));
}

// A page has no executable folder and no current directory of its own: nothing to enter.
void EnterExecutableFolder() {}

}  // namespace quillorn

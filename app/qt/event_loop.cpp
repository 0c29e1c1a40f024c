// The event loop on Qt (app/platform.h).
#include <QApplication>

#include "app/platform.h"

namespace quillorn {

int RunPlatformEventLoop() {
  // Key presses meet the window's own key handling (an event filter on its controls) before
  // the focused control; a handler runs to completion before the next event is taken.
  return QApplication::exec();
}

void PostQuitRequest(int code) noexcept { QCoreApplication::exit(code); }

}  // namespace quillorn

#include "app/qt/font_read_ahead.h"

#include <system_error>

#if QUILLORN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace quillorn {

FontReadAhead::FontReadAhead() {
#if QUILLORN_HAVE_FONTCONFIG
  try {
    // FcInit does nothing when a configuration is current already; two threads that both find
    // none each read one, and fontconfig keeps the first and frees the other.
    reader_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to be had: Qt reads the configuration itself when it first needs a font.
  }
#endif
}

FontReadAhead::~FontReadAhead() { Wait(); }

void FontReadAhead::Wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace quillorn

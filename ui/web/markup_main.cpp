// Writes the main window's page markup (ui/window_markup.h) for scripts/build-web, which puts
// it into index.html. Built with emscripten and run under node at build time, with the
// machine's files at hand:
//
//   node quillorn-window-markup.js FOLDER  -> FOLDER/title.txt   Quillorn
//                                             FOLDER/window.html <div class="window" ...>...</div>
//                                             FOLDER/window.css  #screen,.window{width:467px;...
#include <cstdio>
#include <string>

#include "ui/window_definition.h"
#include "ui/window_markup.h"

namespace {

bool Write(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quillorn-window-markup FOLDER\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  const quillorn::ui::WindowMarkup markup =
      quillorn::ui::MakeWindowMarkup(quillorn::ui::MainWindowDefinition());
  if (!Write(folder + "/title.txt", markup.title) || !Write(folder + "/window.html", markup.html) ||
      !Write(folder + "/window.css", markup.css)) {
    std::fputs("quillorn-window-markup: cannot write into the folder\n", stderr);
    return 1;
  }
  return 0;
}

#pragma once
// Reads the system's font configuration on a second thread while Qt connects to the display.
//
// The first control that needs a font makes fontconfig parse its configuration files and load
// its cache of every installed font: about a quarter of a start's instructions, and none of it
// depends on the display. Started just before the QApplication and waited for just after, it
// runs beside Qt's own start-up; fontconfig keeps the result as its current configuration, where
// Qt's font database then finds it ready. On one core it costs a thread start and no more; where
// the program is built without fontconfig it does nothing.
//
//   FontReadAhead fonts;      -> the thread reads the configuration
//   QApplication app(...);    -> meanwhile Qt connects to the display
//   fonts.Wait();             -> the configuration is in place (also on destruction)
#include <thread>

namespace quillorn {

class FontReadAhead {
 public:
  FontReadAhead();
  ~FontReadAhead();
  FontReadAhead(const FontReadAhead&) = delete;
  FontReadAhead& operator=(const FontReadAhead&) = delete;

  // Returns once the configuration has been read (at once after the first call).
  void Wait();

 private:
  std::thread reader_;
};

}  // namespace quillorn

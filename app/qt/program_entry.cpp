#include "app/qt/program_entry.h"

#include <QApplication>
#include <QtGlobal>
#include <filesystem>
#include <system_error>

#include "app/fatal_report.h"
#include "app/platform.h"
#include "app/program_entry.h"
#include "app/qt/font_read_ahead.h"
#include "app/standard_error.h"

namespace quillorn {

void EnterExecutableFolder() {
  const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
  std::error_code ignored;  // a folder that cannot be entered leaves the directory as it was
  std::filesystem::current_path(folder, ignored);
}

namespace qt {
namespace {

QtMessageHandler g_qt_messages = nullptr;

// Qt's messages while the QApplication is made. Its fatal one means the window system cannot be
// reached (no display to open, a broken session, no platform plugin): the window cannot be
// created, so the start fails with the shell's report and exit code -1 instead of Qt's own text
// and an abort. The others (what Qt says of the display) go on as Qt writes them.
void OnStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) ReportFatalError(kMessageWindowLoadFailed, 0);
  if (g_qt_messages != nullptr) g_qt_messages(type, context, message);
}

}  // namespace

int RunProgram(void (*before_start)()) {
  // Qt reads options such as -style or -platform from its arguments; the program takes no
  // arguments, so Qt sees the program's name alone.
  static char name[] = "quillorn";
  static char* arguments[] = {name, nullptr};
  static int count = 1;
  FontReadAhead fonts;  // fontconfig's set-up, beside Qt's connection to the display
  // Until there is a QApplication no message box can show a report: standard error takes it.
  SetFatalPresenter(&PresentOnStandardError);
  g_qt_messages = qInstallMessageHandler(&OnStartMessage);
  QApplication application(count, arguments);
  qInstallMessageHandler(g_qt_messages);
  fonts.Wait();
  // The desktop entry's name: Wayland compositors and docks match the window to the entry (and
  // so to its icon and name) by it.
  QGuiApplication::setDesktopFileName(QStringLiteral(QUILLORN_APP_ID));
  // The shell posts the quit request itself when the last window is destroyed.
  QApplication::setQuitOnLastWindowClosed(false);
  if (before_start != nullptr) before_start();
  const int code = RunShell();
  // No message box once the QApplication is gone.
  SetFatalPresenter(&PresentOnStandardError);
  return code;
}

}  // namespace qt
}  // namespace quillorn

// The fatal report on the Qt desktop (app/platform.h): a modal message box without owner,
// caption "错误", the error icon, one OK button and the report text (CR LF become line breaks).
// Without a QApplication it falls back to standard error.
#include <QApplication>
#include <QMessageBox>

#include "app/platform.h"
#include "app/standard_error.h"
#include "ui/qt/text_boundary.h"

namespace quillorn {

void PresentFatalReport(std::string_view caption, std::string_view text) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    PresentOnStandardError(caption, text);
    return;
  }
  QString body = qt::FromCodePage936(text);
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(QMessageBox::Critical, qt::FromCodePage936(caption), body, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace quillorn

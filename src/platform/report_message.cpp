#include "platform/report_message.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
ReportMessageHandler& handler() {
  static ReportMessageHandler h;
  return h;
}
}  // namespace

QString reportFileMissingText() { return QStringLiteral("فايل گزارش يافت نشد"); }
QString noPrinterText() { return QStringLiteral("چاپگري يافت نشد"); }
QString pdfNotSavedText() { return QStringLiteral("فايل PDF ذخيره نشد"); }
QString reportWarningTitle() { return QStringLiteral("اخطار"); }

void reportMessage(const QString& text, const QString& title) {
  if (handler()) {
    handler()(text, title);
    return;
  }
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setLayoutDirection(Qt::RightToLeft);
  box.exec();
}

void setReportMessageHandler(ReportMessageHandler h) { handler() = std::move(h); }

}  // namespace platform

/*
 * Checks whether a printer exists and otherwise saves a report as a PDF file the user names, with
 * test hooks that can replace both the printer check and the file dialog.
 */
#include "platform/pdf_fallback.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinterInfo>

#include "platform/report_message.h"

namespace platform {

namespace {

// One set of hooks for the whole program, made on first use; while a hook is empty, the real
// printer list or dialog is used.
PrintHooks& hooks() {
  static PrintHooks h;
  return h;
}

}  // namespace

bool printerAvailable() {
  if (hooks().hasPrinter) return hooks().hasPrinter();
  return !QPrinterInfo::availablePrinters().isEmpty();
}

QString saveAsPdfCaption() { return QStringLiteral("ذخيره به صورت PDF"); }

void saveAsPdf(const QString& docName, const PdfWriter& write, QWidget* parent) {
  QString name = docName.trimmed();
  // Each such character becomes a dash, so "a/b:c" is proposed as "a-b-c.pdf".
  for (const QChar c : QStringLiteral("/\\:*?\"<>|")) name.replace(c, QLatin1Char('-'));  // not in a file name
  if (name.isEmpty()) name = QStringLiteral("report");
  const QString proposed = QDir::home().filePath(name + QStringLiteral(".pdf"));
  QString path = hooks().pdfFileName ? hooks().pdfFileName(proposed)
                                     : QFileDialog::getSaveFileName(parent, saveAsPdfCaption(), proposed,
                                                                    QStringLiteral("PDF (*.pdf)"));
  if (path.isEmpty()) return;
  // The check ignores case, so "Sales.PDF" is kept and "sales" becomes "sales.pdf".
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  if (!write(path)) reportMessage(pdfNotSavedText(), reportWarningTitle());
}

void offerPdfInstead(const QString& docName, const PdfWriter& write, QWidget* parent) {
  reportMessage(noPrinterText(), reportWarningTitle());
  saveAsPdf(docName, write, parent);
}

void setPrintHooks(PrintHooks h) { hooks() = std::move(h); }

}  // namespace platform

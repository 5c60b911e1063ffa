#include "platform/report_control.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include "platform/pdf_fallback.h"
#include "platform/report_engine.h"
#include "platform/report_message.h"
#include "store/folder.h"

namespace platform {

namespace {

ReportControl::PreviewHandler& previewHandler() {
  static ReportControl::PreviewHandler h;
  return h;
}

PdfWriter pdfOf(const Report& report) {
  return [&report](const QString& path) { return report.writePdf(path); };
}

void showPreview(const Report& report, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  report.preparePage(&printer);
  printer.setDocName(report.definition().title);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(report.definition().title);
  dialog.setLayoutDirection(Qt::RightToLeft);
  dialog.resize(900, 1000);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&report](QPrinter* p) { report.paint(p); });

  // The toolbar's print button: with no printer installed say so and offer a PDF file.
  const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  QToolBar* toolbar = dialog.findChild<QToolBar*>();
  for (QAction* action : dialog.findChildren<QAction*>()) {
    if (action->text() != printText) continue;
    if (!QObject::disconnect(action, SIGNAL(triggered(bool)), &dialog, SLOT(_q_print()))) break;
    QObject::connect(action, &QAction::triggered, &dialog, [&dialog, &printer, &report] {
      if (!printerAvailable()) {
        offerPdfInstead(report.definition().title, pdfOf(report), &dialog);
        return;
      }
      QPrintDialog ask(&printer, &dialog);
      if (ask.exec() != QDialog::Accepted) return;
      if (!report.paint(&printer)) {
        reportMessage(noPrinterText(), reportWarningTitle());
        return;
      }
      dialog.accept();
    });
    break;
  }
  if (toolbar) {
    toolbar->addSeparator();
    QAction* pdf = toolbar->addAction(saveAsPdfCaption());
    pdf->setObjectName(QStringLiteral("saveAsPdf"));
    QObject::connect(pdf, &QAction::triggered, &dialog,
                     [&dialog, &report] { saveAsPdf(report.definition().title, pdfOf(report), &dialog); });
  }
  dialog.exec();
}

// Reads the report and lays it out once; nothing when it cannot be read or laid out.
std::optional<Report> readReport(const QString& fileName) {
  std::optional<Report> report = Report::open(fileName);
  if (report && report->layOut() <= 0) report.reset();
  return report;
}

void warnReportMissing() { reportMessage(reportFileMissingText(), reportWarningTitle()); }

// The same, with the warning on failure.
std::optional<Report> prepare(const QString& fileName) {
  std::optional<Report> report = readReport(fileName);
  if (!report) warnReportMissing();
  return report;
}

}  // namespace

QString reportFilePath(const QString& name) { return store::joinPath(store::programFolder(), name); }

void ReportControl::setReportFileName(const QString& path) { fileName_ = store::joinPath(path, QString()); }

bool ReportControl::start(QWidget* parent) { return load() && show(parent); }

bool ReportControl::load(bool warnNow) {
  loaded_.reset();
  warnPending_ = false;
  std::optional<Report> report = readReport(fileName_);
  if (report) {
    loaded_ = std::make_shared<const Report>(std::move(*report));
    return true;
  }
  if (warnNow) warnReportMissing();
  else warnPending_ = true;
  return false;
}

bool ReportControl::show(QWidget* parent) {
  if (!loaded_) {
    if (warnPending_) warnReportMissing();
    warnPending_ = false;
    return false;
  }
  if (previewHandler()) previewHandler()(*loaded_);
  else showPreview(*loaded_, parent);
  return true;
}

bool ReportControl::renderToPdf(const QString& pdfPath) {
  const std::optional<Report> report = prepare(fileName_);
  if (!report) return false;
  if (report->writePdf(pdfPath)) return true;
  reportMessage(reportFileMissingText(), reportWarningTitle());
  return false;
}

void ReportControl::setPreviewHandler(PreviewHandler handler) { previewHandler() = std::move(handler); }

}  // namespace platform

#include "platform/report_control.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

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

// Prints the report: with no printer installed says so and offers a PDF file.
bool printReport(const Report& report, QPrinter& printer, QWidget* parent) {
  if (!printerAvailable()) {
    offerPdfInstead(report.definition().title, pdfOf(report), parent);
    return false;
  }
  QPrintDialog ask(&printer, parent);
  if (ask.exec() != QDialog::Accepted) return false;
  if (!report.paint(&printer)) {
    reportMessage(noPrinterText(), reportWarningTitle());
    return false;
  }
  return true;
}

// The preview: one page at a time, painted when it is shown, so a report of thousands of pages
// opens as fast as one of a single page.
class PreviewPage : public QWidget {
 public:
  PreviewPage(const ReportPages& pages, const QPrinter& printer, QWidget* parent)
      : QWidget(parent), pages_(pages), printer_(printer) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void setPage(int page) {
    page_ = page;
    update();
  }
  void setZoom(double zoom) {
    zoom_ = zoom;
    const QSizeF mm = printer_.pageLayout().fullRect(QPageLayout::Millimeter).size();
    setFixedSize(int(mm.width() / 25.4 * logicalDpiX() * zoom_), int(mm.height() / 25.4 * logicalDpiY() * zoom_));
    update();
  }
  double zoom() const { return zoom_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int dpi = printer_.resolution();
    const QRect full = printer_.pageLayout().fullRectPixels(dpi);
    const QRect paint = printer_.pageLayout().paintRectPixels(dpi);
    p.scale(double(width()) / full.width(), double(height()) / full.height());
    p.translate(paint.topLeft() - full.topLeft());
    pages_.paint(p, page_);
  }

 private:
  const ReportPages& pages_;
  const QPrinter& printer_;
  int page_ = 0;
  double zoom_ = 1;
};

void showPreview(const Report& report, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  report.preparePage(&printer);
  printer.setDocName(report.definition().title);
  const ReportPages pages(report, &printer);

  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("reportPreview"));
  dialog.setWindowTitle(report.definition().title);
  dialog.setLayoutDirection(Qt::RightToLeft);
  dialog.resize(900, 1000);
  auto* layout = new QVBoxLayout(&dialog);
  auto* toolbar = new QToolBar(&dialog);
  auto* area = new QScrollArea(&dialog);
  area->setAlignment(Qt::AlignHCenter);
  area->setBackgroundRole(QPalette::Dark);
  auto* page = new PreviewPage(pages, printer, area);
  page->setZoom(1);
  area->setWidget(page);
  layout->addWidget(toolbar);
  layout->addWidget(area);

  auto* number = new QSpinBox(&dialog);
  number->setObjectName(QStringLiteral("pageNumber"));
  number->setRange(1, std::max(1, pages.count()));
  number->setSuffix(QStringLiteral(" / %1").arg(pages.count()));
  QObject::connect(number, &QSpinBox::valueChanged, page, [page](int n) { page->setPage(n - 1); });

  const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  QAction* print = toolbar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), printText);
  print->setObjectName(QStringLiteral("print"));
  QObject::connect(print, &QAction::triggered, &dialog, [&] {
    if (printReport(report, printer, &dialog)) dialog.accept();
  });
  QAction* pdf = toolbar->addAction(saveAsPdfCaption());
  pdf->setObjectName(QStringLiteral("saveAsPdf"));
  QObject::connect(pdf, &QAction::triggered, &dialog,
                   [&dialog, &report] { saveAsPdf(report.definition().title, pdfOf(report), &dialog); });
  toolbar->addSeparator();
  QObject::connect(toolbar->addAction(QStringLiteral("|<")), &QAction::triggered, number, [number] { number->setValue(1); });
  QObject::connect(toolbar->addAction(QStringLiteral("<")), &QAction::triggered, number, [number] { number->stepDown(); });
  toolbar->addWidget(number);
  QObject::connect(toolbar->addAction(QStringLiteral(">")), &QAction::triggered, number, [number] { number->stepUp(); });
  QObject::connect(toolbar->addAction(QStringLiteral(">|")), &QAction::triggered, number,
                   [number] { number->setValue(number->maximum()); });
  toolbar->addSeparator();
  QObject::connect(toolbar->addAction(QStringLiteral("+")), &QAction::triggered, page,
                   [page] { page->setZoom(std::min(4.0, page->zoom() * 1.25)); });
  QObject::connect(toolbar->addAction(QStringLiteral("-")), &QAction::triggered, page,
                   [page] { page->setZoom(std::max(0.25, page->zoom() / 1.25)); });
  dialog.exec();
}

// Reads the report; nothing when it cannot be read. Its pages are laid out when it is shown.
std::optional<Report> readReport(const QString& fileName) { return Report::open(fileName); }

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
    report->setEmptyHeaderValues(emptyHeader_);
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
  std::optional<Report> report = prepare(fileName_);
  if (!report) return false;
  report->setEmptyHeaderValues(emptyHeader_);
  if (report->writePdf(pdfPath)) return true;
  reportMessage(reportFileMissingText(), reportWarningTitle());
  return false;
}

void ReportControl::setPreviewHandler(PreviewHandler handler) { previewHandler() = std::move(handler); }

}  // namespace platform

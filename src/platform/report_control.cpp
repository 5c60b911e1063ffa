#include "platform/report_control.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "base/free_memory.h"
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
bool printReport(const Report& report, QPrinter& printer, const QString& docName, QWidget* parent) {
  if (!printerAvailable()) {
    offerPdfInstead(docName, pdfOf(report), parent);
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

// The preview: one page at a time, painted when it is shown. The report is laid out as far as
// the page shown needs; the rest is laid out in short steps from the event loop, and the page
// count follows when it is known. It opens showing the whole width of the page.
class PreviewPage : public QWidget {
 public:
  PreviewPage(ReportPages& pages, const QPrinter& printer, QWidget* parent)
      : QWidget(parent), pages_(pages), printer_(printer) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void setPage(int page) {
    page_ = page;
    update();
  }
  // The page's width at zoom 1, in pixels of the screen.
  double naturalWidth() const {
    return printer_.pageLayout().fullRect(QPageLayout::Millimeter).width() / 25.4 * logicalDpiX();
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
    const int dpi = ReportPages::resolution();
    const QRect full = printer_.pageLayout().fullRectPixels(dpi);
    const QRect paint = printer_.pageLayout().paintRectPixels(dpi);
    p.scale(double(width()) / full.width(), double(height()) / full.height());
    p.translate(paint.topLeft() - full.topLeft());
    pages_.paint(p, page_);
  }

 private:
  ReportPages& pages_;
  const QPrinter& printer_;
  int page_ = 0;
  double zoom_ = 1;
};

// Keeps the page as wide as the view while the preview fits the width.
class FitWidth : public QObject {
 public:
  FitWidth(QScrollArea* area, PreviewPage* page) : QObject(area), area_(area), page_(page) {
    area->viewport()->installEventFilter(this);
  }
  bool on = true;
  void fit() {
    const int room = area_->viewport()->width() - 2 * kMargin;
    if (room > 0 && page_->naturalWidth() > 0) page_->setZoom(room / page_->naturalWidth());
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (on && e->type() == QEvent::Resize) fit();
    return false;
  }

 private:
  static constexpr int kMargin = 8;
  QScrollArea* area_;
  PreviewPage* page_;
};

// The most pages a report can have: every page holds at least one band, and a report has a band
// per row, a caption and totals per group, and a few more above and below its rows.
qint64 mostPages(const Report& report) {
  const ReportDefinition& def = report.definition();
  return 3 * qint64(report.rows().count()) + 2 * qint64(def.header.size() + def.notes.size()) + 16;
}

// Gives the page box the width of the widest text it can show, the number of pages and its
// count at their most digits, so that the buttons beside it stay where they are while the
// count grows ("1 / ..." to "2 / 220"). At least five digits, so that the buttons stand alike
// in the previews of all but the longest reports.
void fixPageBoxWidth(QSpinBox* box, qint64 mostPages) {
  const QString widest(std::clamp(int(QString::number(mostPages).size()), 5, 9), u'8');
  box->setRange(1, widest.toInt());
  int width = 0;
  for (const QString& count : {widest, QStringLiteral("...")}) {
    box->setSuffix(QStringLiteral(" / ") + count);
    width = std::max(width, box->sizeHint().width());
  }
  box->setFixedWidth(width);
}

QAction* addTool(QToolBar* toolbar, QStyle::StandardPixmap icon, const QString& name, const QString& tip) {
  QAction* a = toolbar->addAction(toolbar->style()->standardIcon(icon), tip);
  a->setObjectName(name);
  a->setToolTip(tip);
  return a;
}

void showPreview(const Report& report, QWidget* parent, const QString& pdfName) {
  QPrinter printer(QPrinter::HighResolution);
  report.preparePage(&printer);
  printer.setDocName(report.definition().title);
  ReportPages pages(report, &printer);

  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("reportPreview"));
  dialog.setWindowTitle(report.definition().title);
  dialog.setLayoutDirection(Qt::RightToLeft);
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1000, 1100);
  dialog.resize(std::min(1000, room.width() * 9 / 10), std::min(1100, room.height() * 9 / 10));
  auto* layout = new QVBoxLayout(&dialog);
  auto* toolbar = new QToolBar(&dialog);
  toolbar->setObjectName(QStringLiteral("previewTools"));
  auto* area = new QScrollArea(&dialog);
  area->setObjectName(QStringLiteral("previewArea"));
  area->setAlignment(Qt::AlignHCenter);
  area->setBackgroundRole(QPalette::Dark);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the fitted width stays put
  auto* page = new PreviewPage(pages, printer, area);
  page->setObjectName(QStringLiteral("previewPage"));
  page->setZoom(1);
  area->setWidget(page);
  auto* fit = new FitWidth(area, page);
  layout->addWidget(toolbar);
  layout->addWidget(area);

  auto* number = new QSpinBox(&dialog);
  number->setObjectName(QStringLiteral("pageNumber"));
  fixPageBoxWidth(number, mostPages(report));
  const auto showCount = [&pages, number] {
    number->setRange(1, std::max(1, pages.knownCount()));
    number->setSuffix(pages.complete() ? QStringLiteral(" / %1").arg(pages.knownCount()) : QStringLiteral(" / ..."));
  };
  showCount();
  QObject::connect(number, &QSpinBox::valueChanged, page, [page](int n) { page->setPage(n - 1); });

  // The rest of the report is laid out from the event loop, a short step at a time.
  auto* more = new QTimer(&dialog);
  QObject::connect(more, &QTimer::timeout, &dialog, [&pages, more, page, showCount] {
    if (!pages.layOutFor(15)) {
      more->stop();
      page->update();  // its page number gets the number of pages
    }
    showCount();
  });
  more->start(0);

  const QString docName = pdfName.isEmpty() ? report.definition().title : pdfName;
  // Qt's Persian translation has no caption for the preview's print button: ours, in Persian.
  QAction* print = toolbar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("چاپ"));
  print->setObjectName(QStringLiteral("print"));
  QObject::connect(print, &QAction::triggered, &dialog, [&] {
    // The print dialog may change the printer the preview lays out on: no laying out meanwhile.
    more->stop();
    if (printReport(report, printer, docName, &dialog)) dialog.accept();
    else if (!pages.complete()) more->start(0);
  });
  QAction* pdf = toolbar->addAction(saveAsPdfCaption());
  pdf->setObjectName(QStringLiteral("saveAsPdf"));
  QObject::connect(pdf, &QAction::triggered, &dialog,
                   [&dialog, &report, docName] { saveAsPdf(docName, pdfOf(report), &dialog); });
  toolbar->addSeparator();
  // Right to left: the first page is the rightmost button and points right.
  QObject::connect(
      addTool(toolbar, QStyle::SP_MediaSkipForward, QStringLiteral("firstPage"), QStringLiteral("صفحه اول")),
      &QAction::triggered, number, [number] { number->setValue(1); });
  QObject::connect(
      addTool(toolbar, QStyle::SP_MediaSeekForward, QStringLiteral("previousPage"), QStringLiteral("صفحه قبل")),
      &QAction::triggered, number, [number] { number->stepDown(); });
  toolbar->addWidget(number);
  QObject::connect(
      addTool(toolbar, QStyle::SP_MediaSeekBackward, QStringLiteral("nextPage"), QStringLiteral("صفحه بعد")),
      &QAction::triggered, number, [&pages, number, showCount] {
        pages.layOutTo(number->value());  // the next page, 0-based
        showCount();
        number->stepUp();
      });
  QObject::connect(
      addTool(toolbar, QStyle::SP_MediaSkipBackward, QStringLiteral("lastPage"), QStringLiteral("صفحه آخر")),
      &QAction::triggered, number, [&pages, number, showCount, page] {
        pages.count();  // lays out the rest
        showCount();
        number->setValue(number->maximum());
        page->update();
      });
  toolbar->addSeparator();
  QObject::connect(toolbar->addAction(QStringLiteral("+")), &QAction::triggered, page, [page, fit] {
    fit->on = false;
    page->setZoom(std::min(4.0, page->zoom() * 1.25));
  });
  QObject::connect(toolbar->addAction(QStringLiteral("-")), &QAction::triggered, page, [page, fit] {
    fit->on = false;
    page->setZoom(std::max(0.25, page->zoom() / 1.25));
  });
  toolbar->addSeparator();
  QAction* close =
      addTool(toolbar, QStyle::SP_DialogCloseButton, QStringLiteral("closePreview"), QStringLiteral("بستن"));
  QObject::connect(close, &QAction::triggered, &dialog, &QDialog::reject);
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

void ReportControl::setPdfName(const QString& name) { pdfName_ = name; }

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
  // What reading the rows took and let go (the store's cache of the fill among it) goes back
  // to the system before the preview takes its own.
  base::releaseFreedMemory();
  if (previewHandler()) previewHandler()(*loaded_);
  else showPreview(*loaded_, parent, pdfName_);
  // The rows go with the preview, and the memory they took goes back to the system.
  loaded_.reset();
  base::releaseFreedMemory();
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

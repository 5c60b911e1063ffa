// The report preview as a clerk uses it: it opens showing the whole width of the page, portrait
// or landscape; its page buttons carry icons and Persian tips, in right-to-left order, and move
// through a report laid out while the preview is open; its close button closes it; and its
// "save as PDF" proposes the name the caller gave (the report window's: the report and its
// range of dates); its page shows the report where the PDF page has it, whatever the printer's
// resolution.
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "platform/pdf_fallback.h"
#include "platform/report_control.h"
#include "platform/report_engine.h"
#include "reports/stock/sales_report_window.h"
#include "store/query.h"
#include "support/drive.h"
#include "support/fixture.h"
#include "support/pdf_text.h"
#include "support/report_capture.h"
#include "ui/message.h"
#include "support/test_main.h"

using testsupport::proposedPdfName;
using testsupport::whenPreviewUp;

namespace {

QString sourceReports() {
  return QDir(qEnvironmentVariable("SHOP_SOURCE_DIR")).filePath(QStringLiteral("data/reports"));
}

QAction* tool(QDialog* preview, const QString& name) {
  for (QAction* a : preview->findChildren<QAction*>())
    if (a->objectName() == name) return a;
  return nullptr;
}

// Sales lines of one goods item in t11, enough for many pages.
void fillSalesLines(int count) {
  QVERIFY(store::exec(store::File::Data,
                      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "INSERT INTO t11 (cda, pn, sn, fn, qu, da, mo, df, de) SELECT '1403/05/10', "
                                     "'Bolt', 'Ali', CAST(i AS TEXT), -1.0, '1403/02/01', 1000.0 * i, '1403/01/01', "
                                     "'1403/05/10' FROM n"),
                      {count}));
}

// Where the page buttons and the page box stand in the preview.
QList<QRect> pageControls(QDialog* preview) {
  QList<QRect> places;
  auto* toolbar = preview->findChild<QToolBar*>(QStringLiteral("previewTools"));
  for (const char* name : {"firstPage", "previousPage", "nextPage", "lastPage"})
    if (QAction* a = tool(preview, QString::fromLatin1(name)))
      places << QRect(toolbar->widgetForAction(a)->mapTo(preview, QPoint(0, 0)), toolbar->widgetForAction(a)->size());
  if (auto* number = preview->findChild<QSpinBox*>(QStringLiteral("pageNumber")))
    places << QRect(number->mapTo(preview, QPoint(0, 0)), number->size());
  return places;
}

// A left click at that point of the preview, on whatever stands there; then the preview takes
// in what the click changed.
void clickAt(QDialog* preview, QPoint point) {
  QWidget* target = preview->childAt(point);
  QVERIFY(target);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(preview, point));
  QCoreApplication::processEvents();
}

// Where a picture of a page has its contents: the smallest rectangle around every pixel that is
// not near white, in parts of the picture's width and height (0 to 1 across the page).
QRectF contentsBox(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_Grayscale8);
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] > 200) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return QRectF(QPointF(double(left) / image.width(), double(top) / image.height()),
                QPointF(double(right + 1) / image.width(), double(bottom + 1) / image.height()));
}

QString boxText(const QRectF& box) {
  return QStringLiteral("%1,%2 - %3,%4")
      .arg(box.left(), 0, 'f', 3)
      .arg(box.top(), 0, 'f', 3)
      .arg(box.right(), 0, 'f', 3)
      .arg(box.bottom(), 0, 'f', 3);
}

}  // namespace

class TestReportPreview : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testsupport::ProgramFolder> folder_;
  ui::MessageHook previousHook_;
  QStringList messages_;

  bool start(const QString& reportName, const QString& pdfName = QString()) {
    platform::ReportControl control;
    control.setReportFileName(platform::reportFilePath(QStringLiteral("\\") + reportName));
    control.setPdfName(pdfName);
    return control.start();
  }

 private slots:
  void init() {
    folder_ = std::make_unique<testsupport::ProgramFolder>();
    const QDir src(sourceReports());
    for (const QString& f : src.entryList({QStringLiteral("*.rpt")})) QFile::copy(src.filePath(f), folder_->file(f));
    messages_.clear();
    previousHook_ = ui::setMessageHook([this](const QString& text, int, const QString& title) {
      messages_ << title + QStringLiteral("|") + text;
      return ui::Answer::Ok;
    });
  }
  void cleanup() {
    platform::setPrintHooks({});
    ui::setMessageHook(previousHook_);
    folder_.reset();
  }

  // The whole width of the page is in view when the preview opens, and the page is not shrunk
  // below the view's width.
  void opensShowingThePageWidth_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("landscape, profit by invoice numbers") << "inf.rpt" << true;
    QTest::newRow("landscape, profit by dates") << "ind.rpt" << true;
    QTest::newRow("portrait, sales") << "psr.rpt" << false;
  }
  void opensShowingThePageWidth() {
    QFETCH(QString, report);
    QFETCH(bool, landscape);
    int pageWidth = 0, pageHeight = 0, viewWidth = 0;
    whenPreviewUp([&](QDialog* preview) {
      const auto* area = preview->findChild<QScrollArea*>(QStringLiteral("previewArea"));
      const auto* page = preview->findChild<QWidget*>(QStringLiteral("previewPage"));
      if (!area || !page) return;
      pageWidth = page->width();
      pageHeight = page->height();
      viewWidth = area->viewport()->width();
    });
    QVERIFY(start(report));
    QVERIFY(pageWidth > 0);
    QCOMPARE(pageWidth > pageHeight, landscape);
    QVERIFY2(pageWidth <= viewWidth, qPrintable(QStringLiteral("page %1, view %2").arg(pageWidth).arg(viewWidth)));
    QVERIFY2(pageWidth >= viewWidth - 20, qPrintable(QStringLiteral("page %1, view %2").arg(pageWidth).arg(viewWidth)));
  }

  // The page buttons: icons, Persian tips, the first page rightmost; they move through a report
  // of many pages laid out while the preview is open, and the count shown is that of the
  // report's PDF file.
  void pageButtons() {
    fillSalesLines(2000);
    int expectedPages = 0;
    {
      const std::optional<platform::Report> report =
          platform::Report::open(platform::reportFilePath(QStringLiteral("\\psr.rpt")));
      QVERIFY(report);
      QVERIFY(report->writePdf(folder_->file(QStringLiteral("psr.pdf")), &expectedPages));  // as its PDF file
    }
    QVERIFY(expectedPages > 3);
    QStringList tips;
    QList<int> rights;
    QList<int> moves;
    QString suffix;
    whenPreviewUp([&](QDialog* preview) {
      auto* toolbar = preview->findChild<QToolBar*>(QStringLiteral("previewTools"));
      auto* number = preview->findChild<QSpinBox*>(QStringLiteral("pageNumber"));
      if (!toolbar || !number) return;
      for (const char* name : {"firstPage", "previousPage", "nextPage", "lastPage"}) {
        QAction* a = tool(preview, QString::fromLatin1(name));
        if (!a || a->icon().isNull()) return;
        tips << a->toolTip();
        rights << toolbar->widgetForAction(a)->geometry().right();
      }
      tool(preview, QStringLiteral("nextPage"))->trigger();
      moves << number->value();
      tool(preview, QStringLiteral("lastPage"))->trigger();
      moves << number->value();
      suffix = number->suffix();
      tool(preview, QStringLiteral("previousPage"))->trigger();
      moves << number->value();
      tool(preview, QStringLiteral("firstPage"))->trigger();
      moves << number->value();
    });
    QVERIFY(start(QStringLiteral("psr.rpt")));
    QCOMPARE(tips, (QStringList{QStringLiteral("صفحه اول"), QStringLiteral("صفحه قبل"), QStringLiteral("صفحه بعد"),
                                QStringLiteral("صفحه آخر")}));
    QCOMPARE(rights.size(), 4);
    QVERIFY(rights[0] > rights[1] && rights[1] > rights[2] && rights[2] > rights[3]);
    QCOMPARE(moves, (QList<int>{2, expectedPages, expectedPages - 1, 1}));
    QCOMPARE(suffix, QStringLiteral(" / %1").arg(expectedPages));
  }

  // The page buttons stand still while the page count grows: where they stand over a report of
  // one page, they stand over a report of hundreds of pages, before and after all of it is laid
  // out; a second click where "صفحه آخر" stood goes to the last page again, not to the next.
  void pageButtonsStayPut() {
    fillSalesLines(1);
    QList<QRect> onePage;
    whenPreviewUp([&](QDialog* preview) { onePage = pageControls(preview); });
    QVERIFY(start(QStringLiteral("psr.rpt")));
    QCOMPARE(onePage.size(), 5);

    fillSalesLines(6000);
    QList<QRect> atFirst, laidOut;
    int last = 0, first = 0, again = 0, pages = 0;
    whenPreviewUp([&](QDialog* preview) {
      auto* number = preview->findChild<QSpinBox*>(QStringLiteral("pageNumber"));
      atFirst = pageControls(preview);
      if (atFirst.size() != 5) return;
      clickAt(preview, atFirst[3].center());  // "صفحه آخر": the rest is laid out
      last = number->value();
      pages = number->maximum();
      laidOut = pageControls(preview);
      clickAt(preview, atFirst[0].center());  // "صفحه اول"
      first = number->value();
      clickAt(preview, atFirst[3].center());
      again = number->value();
    });
    QVERIFY(start(QStringLiteral("psr.rpt")));
    QVERIFY2(pages >= 100, qPrintable(QString::number(pages)));
    QCOMPARE(atFirst, onePage);
    QCOMPARE(laidOut, onePage);
    QCOMPARE(last, pages);
    QCOMPARE(first, 1);
    QCOMPARE(again, pages);
  }

  // The preview's page shows the report where the page of its PDF file has it, across the page,
  // whatever the resolution of the printer the preview is made for: the one it opens with (with
  // no printer installed, a PDF printer of 1200 dpi) or one the print dialog, cancelled, leaves
  // it with.
  void pageShowsTheReportAsItsPdfPage_data() {
    QTest::addColumn<int>("dpi");  // 0: the printer the preview opens with
    QTest::newRow("the printer it opens with") << 0;
    QTest::newRow("a printer of 600 dpi") << 600;
    QTest::newRow("a printer of 1200 dpi") << 1200;
  }
  void pageShowsTheReportAsItsPdfPage() {
    QFETCH(int, dpi);
    fillSalesLines(12);
    QRectF pdfBox;
    {
      const std::optional<platform::Report> report =
          platform::Report::open(platform::reportFilePath(QStringLiteral("\\psr.rpt")));
      QVERIFY(report);
      int pages = 0;
      QVERIFY(report->writePdf(folder_->file(QStringLiteral("psr.pdf")), &pages));
      QCOMPARE(pages, 1);
      pdfBox = contentsBox(testsupport::pdfPageImage(folder_->file(QStringLiteral("psr.pdf")), 1, 72));
    }
    QVERIFY(!pdfBox.isEmpty());
    platform::setPrintHooks({[] { return true; }, {}});
    int printerDpi = 0;
    QRectF shownBox;
    whenPreviewUp([&](QDialog* preview) {
      auto* page = preview->findChild<QWidget*>(QStringLiteral("previewPage"));
      QAction* print = tool(preview, QStringLiteral("print"));
      QAction* last = tool(preview, QStringLiteral("lastPage"));
      if (!page || !print || !last) return;
      testsupport::whenModalOf<QPrintDialog>([&](QPrintDialog* dialog) {
        if (dpi) dialog->printer()->setResolution(dpi);
        printerDpi = dialog->printer()->resolution();
        dialog->reject();
      });
      print->trigger();
      last->trigger();  // the report laid out to its end: the page shows its count, as in the PDF file
      shownBox = contentsBox(page->grab().toImage());
    });
    QVERIFY(start(QStringLiteral("psr.rpt")));
    QVERIFY(printerDpi > 0);
    if (dpi) QCOMPARE(printerDpi, dpi);
    // A hundredth of the page apart at most, on every side.
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
    QVERIFY2(near(shownBox.left(), pdfBox.left()) && near(shownBox.top(), pdfBox.top()) &&
                 near(shownBox.right(), pdfBox.right()) && near(shownBox.bottom(), pdfBox.bottom()),
             qPrintable(QStringLiteral("printer %1 dpi: shown %2, PDF %3")
                            .arg(printerDpi)
                            .arg(boxText(shownBox), boxText(pdfBox))));
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));
  }

  // The close button ("بستن") closes the preview; the print button reads in Persian too.
  void closeButton() {
    QString tip, printCaption;
    bool closed = false;
    whenPreviewUp([&](QDialog* preview) {
      if (QAction* print = tool(preview, QStringLiteral("print"))) printCaption = print->text();
      QAction* close = tool(preview, QStringLiteral("closePreview"));
      if (!close || close->icon().isNull()) return;
      tip = close->toolTip();
      close->trigger();
      closed = !preview->isVisible();
    });
    QVERIFY(start(QStringLiteral("psr.rpt")));
    QCOMPARE(tip, QStringLiteral("بستن"));
    QCOMPARE(printCaption, QStringLiteral("چاپ"));
    QVERIFY(closed);
  }

  // "Save as PDF" proposes the name the caller gave, with "-" for what a file name cannot
  // hold; without one, the report's title.
  void pdfName_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("invoice") << QStringLiteral("فاكتور فروش 12") << QStringLiteral("فاكتور فروش 12.pdf");
    QTest::newRow("slashes") << QStringLiteral("گزارش 1403/01/01") << QStringLiteral("گزارش 1403-01-01.pdf");
    QTest::newRow("none: the title") << QString() << QStringLiteral("گزارش فروش.pdf");
  }
  void pdfName() {
    QFETCH(QString, given);
    QFETCH(QString, proposed);
    QString asked;
    whenPreviewUp([&](QDialog* preview) { asked = proposedPdfName(preview); });
    QVERIFY(start(QStringLiteral("psr.rpt"), given));
    QCOMPARE(asked, proposed);
  }

  // The sales report window proposes the report and its range of dates.
  void pdfNameOfTheReportWindow() {
    QString asked;
    Form10 window;
    window.Check1->setChecked(true);
    window.Mask1->setText(QStringLiteral("1403/01/01"));
    window.Mask2->setText(QStringLiteral("1403/12/29"));
    whenPreviewUp([&](QDialog* preview) { asked = proposedPdfName(preview); });
    window.Command1->click();
    QCOMPARE(asked, QStringLiteral("گزارش فروش 1403-01-01 تا 1403-12-29.pdf"));
  }
};

SHOP_TEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"

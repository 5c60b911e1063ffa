// The sales report and the stock report windows: their texts, the sales print's own date checks,
// the branch and report file of each print, Enter in the stock report's list, the store failure
// and the missing report file, and opening them by their menu's form names.
#include <QAbstractItemView>
#include <QApplication>
#include <QtTest>

#include "app/windows.h"
#include "masterdata/picker_handover.h"
#include "platform/report_message.h"
#include "reports/stock/sales_report_window.h"
#include "reports/stock/stock_report_window.h"
#include "store/query.h"
#include "support/fixture.h"
#include "support/report_capture.h"
#include "ui/look.h"
#include "ui/message.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

using testsupport::insertRow;
using testsupport::tableRows;

namespace {

const QString kRice = QStringLiteral("برنج");

bool showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

void someSales() {
  for (const QString& g : {kRice, QStringLiteral("عدس"), QStringLiteral("never moved")})
    QVERIFY(insertRow(QStringLiteral("t3"), {"pn"}, {g}));
  const QStringList fields{"pn", "bn", "fn", "qu", "mo", "da", "khph", "off", "tax"};
  QVERIFY(insertRow(QStringLiteral("t5"), fields, {kRice, "b", "1", -2, 200, "1403/02/01", 2, 0, 0}));
  QVERIFY(insertRow(QStringLiteral("t5"), fields, {QStringLiteral("عدس"), "b", "1", -1, 50, "1403/02/01", 2, 0, 0}));
  QVERIFY(insertRow(QStringLiteral("t5"), fields, {kRice, "s", "7", 10, 900, "1403/01/05", 1, 0, 0}));
}

}  // namespace

class TestStockWindows : public QObject {
  Q_OBJECT

 private slots:
  void texts() {
    testsupport::ProgramFolder folder;
    Form10 sales;
    QCOMPARE(sales.objectName(), QStringLiteral("Form10"));
    QCOMPARE(sales.windowTitle(), ui::blanks(41) + QStringLiteral("گزارش فروش"));
    QCOMPARE(sales.Check1->text(), QStringLiteral(" تمام كالاها"));
    QCOMPARE(sales.Label3->text(), QStringLiteral(": كالاي خاص"));
    QCOMPARE(sales.Label1->text(), QStringLiteral(": از تاريخ"));
    QCOMPARE(sales.Label2->text(), QStringLiteral(": تا تاريخ"));
    QCOMPARE(sales.Command3->toolTip(), QStringLiteral("جستجوي کالا"));
    QCOMPARE(sales.Mask1->font().family(), ui::kTitr);
    QVERIFY(sales.Mask1->font().bold());
    Form20 stock;
    QCOMPARE(stock.objectName(), QStringLiteral("Form20"));
    QCOMPARE(stock.windowTitle(), ui::blanks(36) + QStringLiteral("گزارش موجودي كالـا"));
    QCOMPARE(stock.Check1->text(), QStringLiteral(" همه كالاها"));
    QVERIFY(stock.Mask1 == nullptr && stock.Command3 != nullptr);
    QVERIFY(stock.Check1->isChecked());
  }

  // Print-time date checks: the print's own message and title, the focus in the box, whose text
  // stays; the work table untouched and no report.
  void salesPrintChecks_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("from") << "Mask1";
    QTest::newRow("to") << "Mask2";
  }
  void salesPrintChecks() {
    QFETCH(QString, box);
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    QVERIFY(insertRow(QStringLiteral("t11"), {"pn"}, {QStringLiteral("previous")}));
    Form10 w;
    QVERIFY(showActive(w));
    auto* mask = w.findChild<ui::DateBox*>(box);
    mask->setText(QStringLiteral("14031340"));
    folder.messages().expect(QStringLiteral("تاريخ را به طور صحيح وارد كنيد"), 0, ui::blanks(16) + QStringLiteral("پيام"));
    w.Command1->click();
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QCOMPARE(QApplication::focusWidget(), mask);
    QCOMPARE(mask->text(), QStringLiteral("1403/13/40"));
    QCOMPARE(tableRows(QStringLiteral("t11"), {"pn"}), (QList<QVariantList>{{"previous"}}));
    QVERIFY(capture.shown().isEmpty());
  }

  // All goods: apsr over every sales line in range; one goods item: psr over its lines; an
  // unticked box with no choice: psr over nothing. Dates typed in Persian digits are stored ASCII.
  void salesPrint() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    someSales();
    Form10 w;
    QVERIFY(showActive(w));
    w.Mask1->setFocus();
    w.Mask1->selectAll();
    for (const QChar c : QStringLiteral("۱۴۰۳۰۲۰۱"))
      QTest::sendKeyEvent(QTest::Click, w.Mask1, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
    QTest::keyClick(w.Mask1, Qt::Key_Tab);
    w.Command1->click();
    QCOMPARE(capture.shown().size(), 1);
    QCOMPARE(capture.shown()[0].subtitle, QStringLiteral("همه كالاها"));  // apsr
    QCOMPARE(tableRows(QStringLiteral("t11"), {"pn", "qu", "df", "de"}),
             (QList<QVariantList>{{kRice, -2.0, "1403/02/01", "1403/05/10"},
                                  {QStringLiteral("عدس"), -1.0, "1403/02/01", "1403/05/10"}}));

    QVERIFY(masterdata::picker::writeInto(w.Combo1, kRice));
    w.Command1->click();
    QCOMPARE(capture.shown().size(), 2);
    QCOMPARE(capture.shown()[1].subtitle, QString());  // psr
    QCOMPARE(tableRows(QStringLiteral("t11"), {"pn", "sn"}), (QList<QVariantList>{{kRice, "b"}}));

    w.Combo1->setCurrentIndex(-1);
    w.Command1->click();
    QCOMPARE(capture.shown().size(), 3);
    QCOMPARE(capture.shown()[2].rows, 0);
    QVERIFY(folder.messages().shownCount() == 0);
  }

  // A fill the store refuses: the store-failure message and no report. A missing report file:
  // its warning, and the table filled all the same.
  void salesPrintFailures() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    someSales();
    Form10 w;
    QVERIFY(showActive(w));
    QVERIFY(store::exec(store::File::Data, QStringLiteral("ALTER TABLE t11 RENAME TO t11x")));
    folder.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    w.Command1->click();
    QVERIFY(capture.shown().isEmpty());
    QVERIFY(store::exec(store::File::Data, QStringLiteral("ALTER TABLE t11x RENAME TO t11")));

    QVERIFY(QFile::remove(folder.file(QStringLiteral("apsr.rpt"))));
    folder.messages().expect(platform::reportFileMissingText(), ui::mb::Stop, platform::reportWarningTitle());
    w.Command1->click();
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
    QCOMPARE(tableRows(QStringLiteral("t11"), {"pn"}).size(), 2);
    QVERIFY(capture.shown().isEmpty());
  }

  // Enter in the box moves to the list; Enter in the list opens nothing and stays.
  void stockEnter() {
    testsupport::ProgramFolder folder;
    someSales();
    Form20 w;
    QVERIFY(showActive(w));
    QCOMPARE(QApplication::focusWidget(), w.Check1);
    QTest::keyClick(w.Check1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Combo1);
    QTest::keyClick(w.Combo1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Combo1);
    QVERIFY(!w.Combo1->view()->isVisible());
  }

  void stockPrint() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    someSales();
    Form20 w;
    QVERIFY(showActive(w));
    w.Command1->click();
    QCOMPARE(capture.shown().value(0).table, QStringLiteral("t15"));
    QCOMPARE(tableRows(QStringLiteral("t15"), {"pn", "inven"}),
             (QList<QVariantList>{{kRice, 8.0}, {QStringLiteral("عدس"), -1.0}, {QStringLiteral("never moved"), 0.0}}));
    w.Check1->setChecked(false);  // unticked, nothing chosen: the goods named ""
    w.Command1->click();
    QCOMPARE(tableRows(QStringLiteral("t15"), {"pn", "inven"}), (QList<QVariantList>{{"", 0.0}}));
    QCOMPARE(capture.shown().size(), 2);
  }

  void openedByFormName() {
    testsupport::ProgramFolder folder;
    app::registerWindows();
    for (const char* name : {"Form10", "Form20"}) {
      std::unique_ptr<QDialog> w(ui::createWindow(QString::fromLatin1(name), nullptr));
      QVERIFY(w);
      QCOMPARE(w->objectName(), QString::fromLatin1(name));
    }
  }
};

SHOP_TEST_MAIN(TestStockWindows)
#include "tst_stock_windows.moc"

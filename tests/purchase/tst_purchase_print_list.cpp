// The purchase print into t10 and its report, and the purchase invoice list.
#include <QFile>
#include <QtTest>

#include "app/windows.h"
#include "invoice/invoice_print.h"
#include "platform/report_control.h"
#include "purchase/purchase_invoice_list.h"
#include "purchase/purchase_invoice_window.h"
#include "purchase/purchase_test_support.h"
#include "support/fixture.h"
#include "ui/look.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

using namespace purchasetest;
using salestest::clickGridRow;
using salestest::gridColumn;
using salestest::show;
using salestest::title;
using salestest::typeInto;
using salestest::whenModal;

namespace {
// The stop message each refused print is expected to show; the window tests compare it against the
// text shown.
const QString kNotSaved = QStringLiteral("فاكتور ثبت نشده است . ابتدا فاكتور را ثبت نماييد");

// Invoice 1 from O'Neil: 100 + 50 in cash, 15 % discount and 9 % tax on the option given.
void storeInvoice(bool cash) {
  // Seeds seller 1 with the address that the print later copies into t10, beside the t1 and t9
  // fields set just below.
  addPerson(1, QStringLiteral("O'Neil"), QStringLiteral("current address"));
  exec(QStringLiteral("UPDATE t1 SET cn = '123', di = '0912'"));
  exec(QStringLiteral("UPDATE t9 SET pn = 'Shop', cmeli = 'c', tel = 't', addr = 'a', telha = 'm'"));
  // Line quantities and unit prices are chosen so the amounts come out whole: 36 × 100/36 = 100
  // for Nut and 12000 × 50/12000 = 50 for Bolt, 150 in all.
  addLine(QStringLiteral("1"), QStringLiteral("Nut"), 36, 100.0 / 36, QStringLiteral("O'Neil"));
  addLine(QStringLiteral("1"), QStringLiteral("Bolt"), 12000, 50.0 / 12000, QStringLiteral("O'Neil"));
  // A pieces-per-unit of 1 for Bolt makes its printed quantity 12000 / 1, which shows as
  // (12,000.00) in the second t10 row.
  exec(QStringLiteral("UPDATE t5 SET perunitn = '1' WHERE pn = 'Bolt'"));
  ledger::Rebuild r;
  r.headers = ledger::Headers::Purchases;
  r.number = QStringLiteral("1");
  r.party = QStringLiteral("O'Neil");
  // Both discount and tax are asked for, so the rebuild stores both amounts for invoice 1; the
  // print reads those stored amounts.
  r.discount = r.tax = true;
  r.discountPercent = QStringLiteral("15");
  r.taxPercent = QStringLiteral("9");
  r.cash = cash;
  QVERIFY(ledger::rebuildDiscountAndTax(r));
}
}  // namespace

// The class uses one QtTest slot per case. Each case opens its own testsupport::ProgramFolder, so
// each starts on fresh data and message expectations.
class PurchasePrintListTest : public QObject {
  Q_OBJECT

 private slots:
  void fill_data() {
    QTest::addColumn<bool>("cash");
    QTest::addColumn<double>("ba");
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("balance");
    // Discount and tax stay the same in both rows; only the ba, ra and balance columns follow the
    // cash flag. The two balances differ by 11, the credit row's expected ra.
    QTest::newRow("credit") << false << 150.0 << 11.0 << 511.0;
    QTest::newRow("cash") << true << 139.0 << 0.0 << 500.0;
  }
  void fill() {
    QFETCH(bool, cash);
    QFETCH(double, ba);
    QFETCH(double, ra);
    QFETCH(double, balance);
    testsupport::ProgramFolder pf;
    storeInvoice(cash);
    // Other rows in bn or sn count towards the balance; a negative or null ba does not.
    exec(QStringLiteral("INSERT INTO t5 (fn, ra, ba, bn, khph) VALUES ('x', 1000, 0, 'O''Neil', 5), "
                        "('y', -500, 0, 'O''Neil', 3), ('z', 7, -1, 'O''Neil', 6), ('w', 9, NULL, 'O''Neil', 6)"));
    // This row belongs to a different seller under sn, so it must not count towards O'Neil's
    // balance.
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, mo, ba, ra, sn, khph) VALUES ('9', 'g', 5, 0, -5, 'Other', 1)"));
    // A leftover t10 row checks that filling replaces the table's old content: after the print,
    // only the invoice's two line rows are read back.
    exec(QStringLiteral("INSERT INTO t10 (fn) VALUES ('old')"));
    QCOMPARE(invoice::fillPurchasePrint({QStringLiteral("1"), QStringLiteral("1403/05/10"), QStringLiteral("O'Neil"),
                                         QStringLiteral("remark")}),
             invoice::PrintOutcome::Filled);
    // Column indexes below follow the order of invoice::kPrintFields.
    store::Query q(store::File::Data, QStringLiteral("SELECT %1 FROM t10 ORDER BY id").arg(invoice::kPrintFields.join(u',')));
    QVERIFY(q.next());
    const QStringList first{"1", "1403/05/10", "Shop", "c", "t", "a", "m", "O'Neil", "current address", "123", "0912",
                            "Nut", "(3.00)", "box", "12"};
    // The expected list has 15 entries, so this loop checks indexes 0–14. Index 12 is Nut's 36
    // pieces over the 12 per box listed at index 14, giving (3.00). Index 15 is not checked.
    for (int i = 0; i < first.size(); ++i) QCOMPARE(q.value(i).toString(), first[i]);
    // The test expects the line amount 100 and the total 150, then −22 and 11 as the discount and
    // the tax.
    QCOMPARE(q.value(16).toDouble(), 100.0);
    QCOMPARE(q.value(17).toDouble(), 150.0);
    QCOMPARE(q.value(18).toDouble(), -22.0);
    QCOMPARE(q.value(19).toDouble(), 11.0);
    QCOMPARE(q.value(20).toDouble(), ba);
    QCOMPARE(q.value(21).toDouble(), ra);
    QCOMPARE(q.value(22).toDouble(), balance);
    QCOMPARE(q.value(23).toString(), QStringLiteral("remark"));
    QVERIFY(q.next());
    QCOMPARE(q.value(12).toString(), QStringLiteral("(12,000.00)"));
    QVERIFY(!q.next());
  }

  // A pieces per unit of 0 or text: that row's quantity unset, the rest written.
  void quantityWithoutPiecesPerUnit() {
    testsupport::ProgramFolder pf;
    storeInvoice(true);
    // A text pieces-per-unit cannot divide the quantity, so only Bolt's qu is left null while its
    // amount is still written.
    exec(QStringLiteral("UPDATE t5 SET perunitn = 'x' WHERE pn = 'Bolt'"));
    QCOMPARE(invoice::fillPurchasePrint({QStringLiteral("1"), QString(), QStringLiteral("O'Neil"), QString()}),
             invoice::PrintOutcome::Filled);
    QVERIFY(value(QStringLiteral("SELECT qu FROM t10 WHERE pn = 'Bolt'")).isNull());
    QCOMPARE(value(QStringLiteral("SELECT mo FROM t10 WHERE pn = 'Bolt'")).toDouble(), 50.0);
  }

  // Through the window: an unsaved invoice is refused with t10 emptied; a saved one prints its
  // stored seller and date, and the window shows them; a store refusal leaves t10 as it was.
  void printThroughTheWindow() {
    testsupport::ProgramFolder pf;
    storeInvoice(false);
    exec(QStringLiteral("INSERT INTO t10 (fn) VALUES ('old')"));
    QString reportFile;
    // The preview handler stands in for showing the report, so the test can see whether a report
    // was shown without any window opening. It is cleared at the end of the case so later cases do
    // not inherit it.
    platform::ReportControl::setPreviewHandler([&](const platform::Report&) { reportFile = QStringLiteral("shown"); });
    // The print needs the buy.rpt report inside the program folder, copied from the source tree
    // named by SHOP_SOURCE_DIR.
    QVERIFY(QFile::copy(qEnvironmentVariable("SHOP_SOURCE_DIR") + QStringLiteral("/data/reports/buy.rpt"),
                        pf.file(QStringLiteral("buy.rpt"))));
    Form5 w;
    QVERIFY(show(w));
    QCOMPARE(w.Text1->text(), QStringLiteral("1"));  // the new number, with lines and no header
    w.Combo1->setEditText(QStringLiteral("O'Neil"));
    pf.messages().expect(kNotSaved, ui::mb::Stop, title(34));
    w.Command11->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t10")), 0);
    // After the refusal, focus is expected on Command1.
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    QVERIFY(reportFile.isEmpty());
    // A saved header without rows is refused alike.
    exec(QStringLiteral("INSERT INTO t4 (fn, da, sn) VALUES (5, '1403/02/02', 'O''Neil')"));
    w.Text1->setText(QStringLiteral("5"));
    pf.messages().expect(kNotSaved, ui::mb::Stop, title(34));
    w.Command11->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(reportFile.isEmpty());
    w.Text1->setText(QStringLiteral("1"));
    // Saved, then the seller and the date typed over.
    exec(QStringLiteral("INSERT INTO t4 (fn, da, sn, ad) VALUES (1, '1403/02/02', 'O''Neil', 'stored')"));
    // QLineEdit only emits textChanged when the text differs, so Text1 is cleared first to make
    // the window reload invoice 1 now that its header exists.
    w.Text1->setText(QString());
    w.Text1->setText(QStringLiteral("1"));
    w.Combo1->setEditText(QStringLiteral("Nobody"));
    w.mask->setText(QStringLiteral("1403/03/03"));
    w.Text23->setText(QStringLiteral("note"));
    w.Command11->click();
    // The typed seller and date are overridden by the stored header values, both in t10 and on the
    // window, while the typed note is kept.
    QCOMPARE(reportFile, QStringLiteral("shown"));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("O'Neil"));
    QCOMPARE(w.mask->text(), QStringLiteral("1403/02/02"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t10 WHERE pnk = 'O''Neil' AND da = '1403/02/02' AND tozih = 'note'")), 2);
    // A refused write keeps t10 as it was.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t10 WHEN NEW.pn = 'Bolt' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    w.Command11->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t10")), 2);
    platform::ReportControl::setPreviewHandler({});
  }

  // The list: number order and count, the two searches, the empty-grid message, and opening
  // Form5 on the chosen number or on a new one.
  void list() {
    testsupport::ProgramFolder pf;
    app::registerWindows();
    // Registration makes Form27 known by name to the window registry.
    QVERIFY(ui::isRegistered(QStringLiteral("Form27")));
    exec(QStringLiteral("INSERT INTO t4 (fn, da, sn) VALUES (10, '1403/01/10', 'O''Neil'), (2, '1403/01/02', 'Ali'), "
                        "(1, '1403/01/01', 'Reza')"));
    // A t6 row numbered 3 sits beside the t4 headers. The new invoice opens as 11, after t4's
    // highest number 10, so t6's 3 is not used for it.
    exec(QStringLiteral("INSERT INTO t6 (fn, bn) VALUES (3, 'Sold')"));
    addLine(QStringLiteral("10"), QStringLiteral("Nut"), 1, 1, QStringLiteral("O'Neil"));
    Form27 w;
    QVERIFY(show(w));
    QCOMPARE(w.objectName(), QStringLiteral("Form27"));
    QCOMPARE(w.windowTitle(), ui::blanks(50) + QStringLiteral("ليست فاکتور خريد") + ui::blanks(3));
    QCOMPARE(ui::textMatrix(w.df, 0, 2), QStringLiteral("                            نام فروشنده    "));
    QCOMPARE(w.Label2->text(), QStringLiteral("نام فروشنده"));
    // The new-invoice button is a picture button with its tool tip.
    QVERIFY(w.Command4->text().isEmpty() && !w.Command4->icon().isNull());
    QCOMPARE(w.Command4->toolTip(), QStringLiteral("فاکتور جديد"));
    // Numbers are in numeric order, 1, 2, 10, not text order, and Label4 gives the count of 3.
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"1", "2", "10"}));
    QCOMPARE(w.Label4->text(), QStringLiteral("3"));
    typeInto(w.Txt1, QStringLiteral("1"));
    QCOMPARE(gridColumn(w.df, 0), (QStringList{"10", "1"}));
    // Typing in the seller search clears the number search; only O'Neil contains the quote. Label4
    // still shows 3 after this filter.
    w.Txt2->setText(QStringLiteral("'"));
    QCOMPARE(w.Txt1->text(), QString());
    QCOMPARE(gridColumn(w.df, 2), QStringList{"O'Neil"});
    QCOMPARE(w.Label4->text(), QStringLiteral("3"));
    QStringList shown;
    // Each modal Form5 records its number and seller, then closes itself so the test can go on.
    auto look = [&](QWidget* d) {
      auto* f = static_cast<Form5*>(d);
      shown << f->Text1->text() + QLatin1Char('|') + f->Combo1->currentText();
      f->done(0);
    };
    whenModal(QStringLiteral("Form5"), look);
    w.Command1->click();
    whenModal(QStringLiteral("Form5"), look);
    w.Command4->click();
    w.Txt2->clear();
    clickGridRow(w.df, 2);
    whenModal(QStringLiteral("Form5"), look);
    w.df_DblClick();
    // The expected order is: the filtered row opens 10 with its seller, the new-invoice button
    // opens 11 with no seller, and grid row 2 opens invoice 2.
    QCOMPARE(shown, (QStringList{"10|O'Neil", "11|", "2|"}));
    // An empty grid: the message; a double click does nothing.
    w.Txt2->setText(QStringLiteral("nobody"));
    pf.messages().expect(QStringLiteral("فاکتور مورد نظر را از جدول انتخاب نماييد"), ui::mb::Ok, title(18));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    // With no rows, the double click shows no message and opens no Form5, since none is expected.
    w.df_DblClick();
  }
};

SHOP_TEST_MAIN(PurchasePrintListTest)
#include "tst_purchase_print_list.moc"

// Saving and deleting a sales invoice, its print into t10 and the report, and the profit button.
#include <QFile>
#include <QtTest>

#include "invoice/invoice_print.h"
#include "platform/report_control.h"
#include "sales/sales_invoice_window.h"
#include "sales/sales_test_support.h"
#include "session/module1.h"
#include "support/fixture.h"
#include "support/report_capture.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

using namespace salestest;

namespace {

const QString kSaveNew = QStringLiteral("آيا اين فاكتور ثبت شود");
const QString kSaveChanges = QStringLiteral("آيا تغييرات ذخيره شود ؟");
const QString kHeaderMissing = QStringLiteral("مشخصات فروشنده را كامل وارد كنيد");
const QString kNoLines = QStringLiteral("هيچگونه خريدي ثبت نشده است.لطفا کالاي مورد نظر خود را ثبت نماييد");
const QString kDeleteQ = QStringLiteral("آيا اين فاكتور حذف شود ؟");
const QString kNotSaved = QStringLiteral("فاكتور ثبت نشده است . ابتدا فاكتور را ثبت نماييد");

// Invoice 1 of "Ali" with two lines and no header; person "Ali" and marketer "Mina" exist.
void unsavedInvoice() {
  addPerson(1, QStringLiteral("Ali"), QStringLiteral("Tehran"));
  addPerson(2, QStringLiteral("Reza"), QStringLiteral("Qom"));
  addMarketer(QStringLiteral("Mina"));
  addSale(QStringLiteral("1"), QStringLiteral("Nut"), -24, 1000, 24000);
  addSale(QStringLiteral("1"), QStringLiteral("Bolt"), -1, 500, 500);
  exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, da, sn, khph) VALUES ('1', 'Nut', 50, 1, 50, '1300/01/01', 'S', 1)"));
}

void openOn(Form16& w, const QString& number) {
  QVERIFY(show(w));
  w.Text1->setText(number);
}

}  // namespace

class SalesInvoiceSavePrintTest : public QObject {
  Q_OBJECT

 private slots:
  // A header of the shown number saved behind the window's back (a program that does not mark its
  // numbers): the save asks nothing, writes nothing, says so, and shows what is stored.
  void headerSavedMeanwhileIsNotWrittenOver() {
    testsupport::ProgramFolder pf;
    unsavedInvoice();
    Form16 w;
    openOn(w, QStringLiteral("1"));
    w.Combo1->setEditText(QStringLiteral("Reza"));
    exec(QStringLiteral("INSERT INTO t6 (fn, da, bn, ad) VALUES (1, '1403/05/01', 'Ali', 'Tehran')"));
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(value(QStringLiteral("SELECT group_concat(bn) FROM t6")).toString(), QStringLiteral("Ali"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2 AND bn = 'Reza'")), 0);
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Ali"));
    QCOMPARE(w.mask->text(), QStringLiteral("1403/05/01"));
  }

  void saveNewThenChanged() {
    testsupport::ProgramFolder pf;
    unsavedInvoice();
    Form16 w;
    openOn(w, QStringLiteral("1"));
    QCOMPARE(w.mask->text(), QStringLiteral("1403/01/01"));  // the date its lines hold
    w.mask->setText(QString());                              // emptied: the save takes today's
    w.Combo1->setEditText(QStringLiteral("Ali"));
    w.Combo4->setCurrentIndex(0);
    emit w.Combo4->activated(0);
    w.Check2->click();
    pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, title(22), ui::Answer::Cancel);
    w.Command1->click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t6")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2 AND da = '1403/05/10'")), 0);
    w.linesadded = true;
    pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, title(22));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    store::Query h(File::Data, QStringLiteral("SELECT fn, da, bn, ad, bazaryab, offch, taxch FROM t6"));
    QVERIFY(h.next());
    const QVariantList header{1, "1403/05/10", "Ali", "Tehran", "Mina", 0, 1};
    for (int i = 0; i < header.size(); ++i) QCOMPARE(h.value(i).toString(), header[i].toString());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2 AND da = '1403/05/10' AND bn = 'Ali' AND ad = 'Tehran'")), 3);
    QCOMPARE(value(QStringLiteral("SELECT mo FROM t5 WHERE tax = 1")).toDouble(), 2205.0);
    QCOMPARE(value(QStringLiteral("SELECT da FROM t5 WHERE khph = 1")).toString(), QStringLiteral("1300/01/01"));
    QVERIFY(!w.linesadded);
    QVERIFY(!w.numberLocked());
    QCOMPARE(QApplication::focusWidget(), w.Text1);
    // A second save changes date, buyer and address only, and never adds a header.
    w.Combo1->setEditText(QStringLiteral("Reza"));
    w.mask->setText(QStringLiteral("1403/05/09"));
    w.Combo4->setCurrentIndex(-1);
    w.Check1->click();
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, title(22));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t6")), 1);
    QCOMPARE(value(QStringLiteral("SELECT bn || da || ad || bazaryab || offch FROM t6")).toString(),
             QStringLiteral("Reza1403/05/09QomMina0"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2 AND bn = 'Reza'")), 4);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE off = 1")), 1);
  }

  // Invoice 1, saved with a discount amount of 950,000 and a tax of 9 % in cash, reopened by
  // typing its number: its boxes give its rows back, so a save without changes keeps every row,
  // and a changed line is rebuilt with that discount and tax.
  void reopenedInvoiceKeepsDiscountAndTax() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("Tehran"));
    addGoods(12, QStringLiteral("Nut"), 1, 1000);
    addPurchase(QStringLiteral("Nut"), 100000, 900);
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -36950, 1000, 36950000);
    QCOMPARE(ledger::saveInvoice(discountAndTaxInvoice(ledger::Headers::Sales, QStringLiteral("Ali"),
                                                       QStringLiteral("Tehran"), QStringLiteral("0"),
                                                       QStringLiteral("950000"), QStringLiteral("9"), true)),
             ledger::SaveOutcome::Added);
    const QString stored = invoiceRowsImage(2);
    Form16 w;
    QVERIFY(show(w));
    typeInto(w.Text1, QStringLiteral("1"));
    QCOMPARE(w.label11->text(), QStringLiteral("39,240,000"));
    QVERIFY(w.Check1->isChecked() && w.Check2->isChecked() && w.Option1->isChecked());
    QCOMPARE(w.Text14->text(), QStringLiteral("0"));
    QCOMPARE(w.Text21->text(), QStringLiteral("950000"));
    QVERIFY(w.Text21->isEnabled() && w.Text15->isEnabled());
    QCOMPARE(w.Text15->text(), QStringLiteral("9"));
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, title(22));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(invoiceRowsImage(2), stored);
    QCOMPARE(w.label11->text(), QStringLiteral("39,240,000"));
    // 30,000 pieces: the discount stays 950,000, the tax is 9 % of 29,050,000.
    clickGridRow(w.df, 1);
    w.Text6->setText(QStringLiteral("30000"));
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, title(19));
    w.Command6->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(value(QStringLiteral("SELECT mo || '/' || ba || '/' || ra FROM t5 WHERE off = 1")).toString(),
             QStringLiteral("-950000.0/-950000.0/-950000.0"));
    QCOMPARE(value(QStringLiteral("SELECT mo || '/' || ba || '/' || ra FROM t5 WHERE tax = 1")).toString(),
             QStringLiteral("2614500.0/2614500.0/0.0"));
    // Typing on to "12", a number without rows: the boxes are the user's again, not invoice 1's.
    focusBox(w.Text1);
    w.Text1->end(false);
    QTest::keyClicks(w.Text1, QStringLiteral("2"));
    QCOMPARE(w.Text1->text(), QStringLiteral("12"));
    QVERIFY(!w.Check1->isChecked() && !w.Check2->isChecked() && w.Option1->isChecked());
    QCOMPARE(w.Text14->text() + w.Text21->text() + w.Text15->text(), QStringLiteral("009"));
  }

  void saveRefusals() {
    testsupport::ProgramFolder pf;
    unsavedInvoice();
    Form16 w;
    QVERIFY(show(w));
    // A number without lines: no buyer, so the header check stops the save.
    w.Text1->setText(QStringLiteral("5"));
    pf.messages().expect(kHeaderMissing, ui::mb::Stop, title(25));
    w.Command1->click();
    QCOMPARE(QApplication::focusWidget(), w.Text1);
    w.Combo1->setEditText(QStringLiteral("Ali"));
    pf.messages().expect(kNoLines, ui::mb::Stop, title(19));
    w.Command1->click();
    QCOMPARE(QApplication::focusWidget(), w.Command2);
    // An invalid date.
    w.Text1->setText(QStringLiteral("1"));
    w.mask->setText(QStringLiteral("1403/12/31"));
    pf.messages().expect(QStringLiteral("تاريخ را بصورت صحيح وارد نماييد"), ui::mb::Ok, QStringLiteral("پيام"));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t6")), 0);
  }

  void deleteInvoice() {
    testsupport::ProgramFolder pf;
    unsavedInvoice();
    exec(QStringLiteral("INSERT INTO t5 (fn, ra, bn, khph) VALUES ('1', 5, 'Ali', 3)"));
    Form16 w;
    openOn(w, QStringLiteral("1"));
    // Never saved: nothing at all.
    w.Command4->click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5")), 4);
    // Saved meanwhile by another copy: nothing is deleted, the window says so and shows it.
    addHeader(1);
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    w.Command4->click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t6")), 1);
    pf.messages().expect(kDeleteQ, ui::mb::StopOkCancel, title(10), ui::Answer::Cancel);
    w.Command4->click();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t6")), 1);
    pf.messages().expect(kDeleteQ, ui::mb::StopOkCancel, title(10));
    w.Command4->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t6")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5")), 2);
    QCOMPARE(w.Text1->text(), QString());
    QCOMPARE(w.Combo1->currentIndex(), -1);
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(ui::rows(w.df), 1);
  }

  // The totals of the print: subtotal, discount, tax, cash, credit and the buyer's balance.
  void printTotals_data() {
    QTest::addColumn<bool>("cash");
    QTest::addColumn<double>("ba");
    QTest::addColumn<double>("ra");
    QTest::newRow("cash") << true << 139.0 << 0.0;
    QTest::newRow("credit") << false << 150.0 << -11.0;
  }
  void printTotals() {
    QFETCH(bool, cash);
    QFETCH(double, ba);
    QFETCH(double, ra);
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("O'Neil"), QStringLiteral("addr"));
    exec(QStringLiteral("UPDATE t1 SET cn = '123', di = '0912'"));
    exec(QStringLiteral("UPDATE t9 SET pn = 'Shop', cmeli = 'c', tel = 't', addr = 'a', telha = 'm'"));
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -36, 1, 100, QStringLiteral("O'Neil"));
    exec(QStringLiteral("UPDATE t5 SET perunitn = '12'"));
    addSale(QStringLiteral("1"), QStringLiteral("Bolt"), -5, 10, 50, QStringLiteral("O'Neil"));
    exec(QStringLiteral("UPDATE t5 SET perunitn = '0' WHERE pn = 'Bolt'"));
    ledger::Rebuild r;
    r.number = QStringLiteral("1");
    r.party = QStringLiteral("O'Neil");
    r.discount = r.tax = true;
    r.discountPercent = QStringLiteral("15");
    r.taxPercent = QStringLiteral("9");
    r.cash = cash;
    QVERIFY(ledger::rebuildDiscountAndTax(r));
    exec(QStringLiteral("INSERT INTO t5 (fn, ra, bn, khph) VALUES ('x', 1000, 'O''Neil', 5)"));
    exec(QStringLiteral("INSERT INTO t10 (fn) VALUES ('old')"));
    QCOMPARE(invoice::fillSalesPrint({QStringLiteral("1"), QStringLiteral("1403/05/10"), QStringLiteral("O'Neil"),
                                      QStringLiteral("remark")}),
             invoice::PrintOutcome::Filled);
    store::Query q(File::Data, QStringLiteral("SELECT %1 FROM t10 ORDER BY id").arg(invoice::kPrintFields.join(u',')));
    QVERIFY(q.next());
    const QVariantList first{"1", "1403/05/10", "Shop", "c", "t", "a", "m", "O'Neil", "addr", "123", "0912", "Nut", -3,
                             "", "12", 1, 100, 150, -22, 11, ba, ra, 0, "remark"};
    for (int i = 0; i < first.size(); ++i)
      if (i != 13 && i != 22) QCOMPARE(q.value(i).toString(), first[i].toString());
    // The balance: the invoice's credit rows (the cash discount row left out) and the opening balance.
    QCOMPARE(q.value(22).toDouble(), cash ? 1000.0 : 989.0);
    QVERIFY(q.next());
    QCOMPARE(q.value(11).toString(), QStringLiteral("Bolt"));
    QVERIFY(q.value(12).isNull());  // pieces per unit 0: no quantity
    QVERIFY(!q.next());
  }

  // A table the print shows that cannot be read: nothing is filled, t10 stays as it was, and the
  // reading is told apart from a write the store refused.
  void printFillTellsAReadingThatFailed_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("the shop's details") << "t9";
    QTest::newRow("the buyer") << "t1";
    QTest::newRow("the ledger") << "t5";
  }
  void printFillTellsAReadingThatFailed() {
    QFETCH(QString, table);
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("addr"));
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -1, 100, 100);
    exec(QStringLiteral("INSERT INTO t10 (fn) VALUES ('old')"));
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(table));
    QCOMPARE(
        invoice::fillSalesPrint({QStringLiteral("1"), QStringLiteral("1403/05/10"), QStringLiteral("Ali"), QString()}),
        invoice::PrintOutcome::ReadFailed);
    QCOMPARE(value(QStringLiteral("SELECT group_concat(fn) FROM t10")).toString(), QStringLiteral("old"));
  }

  void printThroughTheWindow() {
    testsupport::ProgramFolder pf;
    unsavedInvoice();
    exec(QStringLiteral("DELETE FROM t9"));
    exec(QStringLiteral("INSERT INTO t10 (fn) VALUES ('old')"));
    int reports = 0;
    platform::ReportControl::setPreviewHandler([&](const platform::Report&) { ++reports; });
    Form16 w;
    openOn(w, QStringLiteral("1"));
    w.Combo1->setEditText(QStringLiteral("Ali"));
    // Not saved: the reload empties the buyer; t10 is emptied and no report runs.
    pf.messages().expect(kNotSaved, ui::mb::Stop, title(34));
    w.Command10->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(w.Combo1->currentText(), QString());
    QCOMPARE(w.mask->text(), QStringLiteral("____/__/__"));
    QCOMPARE(ui::rows(w.df), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t10")), 0);
    QCOMPARE(QApplication::focusWidget(), w.Command1);
    // Saved, with a typed-over buyer: the stored buyer prints; a missing report file is told.
    addHeader(1);
    w.Text1->setText(QString());
    w.Text1->setText(QStringLiteral("1"));
    w.Combo1->setEditText(QStringLiteral("Reza"));
    w.Text23->setText(QStringLiteral("note"));
    w.Check2->click();  // not yet rebuilt: the print's reload is no loading and leaves it
    pf.messages().expect(QStringLiteral("فايل گزارش يافت نشد"), ui::mb::Stop, QStringLiteral("اخطار"));
    w.Command10->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Ali"));
    QVERIFY(w.Check2->isChecked());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t10 WHERE pnk = 'Ali' AND tozih = 'note' AND pnf = ''")), 2);
    QVERIFY(QFile::copy(qEnvironmentVariable("SHOP_SOURCE_DIR") + QStringLiteral("/data/reports/sales.rpt"),
                        pf.file(QStringLiteral("sales.rpt"))));
    w.Command10->click();
    QCOMPARE(reports, 1);
    QCOMPARE(w.Text23->text(), QStringLiteral("note"));
    platform::ReportControl::setPreviewHandler({});
  }

  // The preview of a printed invoice proposes its PDF file by the invoice and its number.
  void pdfNameCarriesTheNumber() {
    testsupport::ProgramFolder pf;
    unsavedInvoice();
    addHeader(1);
    QVERIFY(QFile::copy(qEnvironmentVariable("SHOP_SOURCE_DIR") + QStringLiteral("/data/reports/sales.rpt"),
                        pf.file(QStringLiteral("sales.rpt"))));
    Form16 w;
    openOn(w, QStringLiteral("1"));
    QString asked;
    testsupport::whenPreviewUp([&](QDialog* preview) { asked = testsupport::proposedPdfName(preview); });
    w.Command10->click();
    QCOMPARE(asked, QStringLiteral("فاكتور فروش 1.pdf"));
  }

  void profitButton() {
    testsupport::ProgramFolder pf;
    unsavedInvoice();
    addHeader(1);
    ui::unregisterWindow(QStringLiteral("Form19"));
    Form16 w;
    openOn(w, QStringLiteral("1"));
    Module1::invoicefn = QStringLiteral("old");
    w.Command11->click();  // nothing registered under that name: nothing happens
    QCOMPARE(Module1::invoicefn, QStringLiteral("1"));
    QString seen;
    ui::registerWindow(QStringLiteral("Form19"), [&](QWidget* parent) -> QDialog* {
      seen = Module1::invoicefn;
      auto* d = new QDialog(parent);
      QTimer::singleShot(0, d, &QDialog::accept);
      return d;
    });
    w.Command11->click();
    QCOMPARE(seen, QStringLiteral("1"));
    // An unsaved number: the message, and no window.
    seen.clear();
    exec(QStringLiteral("DELETE FROM t6"));
    pf.messages().expect(kNotSaved, ui::mb::Stop, title(34));
    w.Command11->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(seen, QString());
    ui::unregisterWindow(QStringLiteral("Form19"));
  }
};

SHOP_TEST_MAIN(SalesInvoiceSavePrintTest)
#include "tst_sales_invoice_save_print.moc"

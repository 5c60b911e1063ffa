// The purchase invoice window driven through its boxes: opening and loading, the number box and
// its lock, the look-ups and the activation, the cash cap, adding, changing and deleting lines,
// the discount boxes, the save, the delete and the close step; and, in both invoice windows, the
// discount and tax boxes of a new number typed past stored invoices, and the number lock when the
// first line went under another number than the one shown.
#include <QtTest>

#include "app/windows.h"
#include "purchase/purchase_invoice_window.h"
#include "purchase/purchase_test_support.h"
#include "sales/sales_invoice_window.h"
#include "session/module1.h"
#include "store/number_marks.h"
#include "store/temp_files.h"
#include "support/fixture.h"
#include "support/worker.h"
#include "ui/look.h"
#include "ui/window.h"
#include "ui/window_registry.h"
#include "support/test_main.h"

using namespace purchasetest;
using salestest::focusBox;
using salestest::gridColumn;
using salestest::show;
using salestest::title;
using salestest::typeInto;

namespace {
const QString kMessage = QStringLiteral("پيام");
const QString kDate = QStringLiteral("تاريخ را بصورت صحيح وارد نماييد");
const QString kNumber = QStringLiteral("عدد را بصورت صحيح وارد کنيد");
const QString kChooseRow = QStringLiteral("رديف مورد نظر را از جدول انتخاب كنيد");
const QString kIncomplete = QStringLiteral("اطلاعات را به صورت كامل وارد كنيد");
const QString kSaveChanges = QStringLiteral("آيا تغييرات ذخيره شود ؟");
const QString kSaveNew = QStringLiteral("آيا اين فاكتور ثبت شود");
const QString kDeleteLine = QStringLiteral("آيا مايل به حذف اين رديف هستيد ؟");

int purchaseRows(const QString& fn = QStringLiteral("1")) {
  return value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE fn = ? AND khph = 1"), {fn}).toInt();
}

// A window on invoice 1 with seller Ali and goods Nut (12 pieces a box at 100) entered.
void enterLine(Form5& w, const QString& quantity = QStringLiteral("2")) {
  w.Combo1->setEditText(QStringLiteral("Ali"));
  w.Combo2->setEditText(QStringLiteral("Nut"));
  w.Text3->setText(quantity);
}

void selectRow(Form5& w, int row) { salestest::clickGridRow(w.df, row); }

// Persons Ali (a1) and Reza (a2), marketers Hasan and Nima, and goods Nut (one piece a box at 1000).
void aliRezaAndNut() {
  addPerson(1, QStringLiteral("Ali"), QStringLiteral("a1"));
  addPerson(2, QStringLiteral("Reza"), QStringLiteral("a2"));
  salestest::addMarketer(QStringLiteral("Hasan"));
  salestest::addMarketer(QStringLiteral("Nima"));
  exec(QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (12, 'Nut', 'box', 1, 1000, 1000)"));
}
}  // namespace

class PurchaseInvoiceWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensAndLoads() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("person address"));
    for (int n : {3, 9, 4, 1, 12}) addHeader(n);
    addLine(QStringLiteral("1"), QStringLiteral("Nut"), 24, 100);
    addLine(QStringLiteral("12"), QStringLiteral("Bolt"), 1250, 2);
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, khph) VALUES ('12', 'Sold', -5, 7, 2)"));
    Form5 w;
    QVERIFY(show(w));
    QCOMPARE(w.objectName(), QStringLiteral("Form5"));
    QCOMPARE(w.windowTitle(), ui::blanks(71) + QStringLiteral("فاکتور خريد") + ui::blanks(1));
    QCOMPARE(w.Text1->text(), QStringLiteral("13"));
    QCOMPARE(QApplication::focusWidget(), w.Text1);
    // The purchase names of the roles.
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Command10")), w.Command10);
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Command9")), w.Command9);
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Command11")), w.Command11);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Text18")), w.Text18);
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text19")), w.Text19);
    QVERIFY(!w.Text20->isVisible() && !w.Text21->isVisible());
    QVERIFY(!w.findChild<QComboBox*>(QStringLiteral("Combo4"))->isVisible());
    QVERIFY(!w.Text22->isEnabled() && w.Text22->text() == QStringLiteral("0") && w.Text24->text() == QStringLiteral("0"));
    QCOMPARE(w.Text23->maxLength(), 200);
    QVERIFY(!w.Text2->isReadOnly());
    // "1" loads invoice 1, "12" invoice 12 with its header's address; kind 2 is not shown.
    w.Text1->selectAll();
    QTest::keyClicks(w.Text1, QStringLiteral("1"));
    QCOMPARE(gridColumn(w.df, 3), QStringList{"24.00"});
    QTest::keyClicks(w.Text1, QStringLiteral("2"));
    QCOMPARE(gridColumn(w.df, 3), QStringList{"1,250.00"});
    QCOMPARE(w.mask->text(), QStringLiteral("1403/02/02"));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Ali"));
    QCOMPARE(w.Text13->text(), QStringLiteral("1"));
    QCOMPARE(w.Text2->text(), QStringLiteral("header address"));
    QCOMPARE(w.label11->text(), QStringLiteral("2,500"));
    QCOMPARE(w.Text20->text(), QStringLiteral("2500"));
    // "012" names no invoice.
    w.Text1->setText(QStringLiteral("012"));
    QCOMPARE(ui::rows(w.df), 1);
    QCOMPARE(w.Combo1->currentText(), QString());
    QCOMPARE(w.label11->text(), QString());
    QCOMPARE(w.Text20->text(), QStringLiteral("0"));
  }

  // Digits only; a new window opens on stored lines without a header (no other copy runs), which
  // lock nothing; the window's own unsaved line locks the number and the new-number button.
  void numberBoxAndLock() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"));
    addGoods(5, QStringLiteral("Nut"), 12, 100);
    addHeader(1);
    addLine(QStringLiteral("2"), QStringLiteral("Nut"), 1, 10);
    Form5 w;
    QVERIFY(show(w));
    QCOMPARE(w.Text1->text(), QStringLiteral("2"));
    QCOMPARE(ui::rows(w.df), 2);
    QVERIFY(!w.numberLocked());
    w.Text1->selectAll();
    QTest::keyClicks(w.Text1, QStringLiteral("3"));
    enterLine(w);
    w.Command2->click();
    QVERIFY(w.numberLocked());
    QTest::keyClicks(w.Text1, QStringLiteral("5"));
    w.Command10->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("3"));
    w.Text1->setText(QStringLiteral("2"));  // the program still writes it
    QCOMPARE(ui::rows(w.df), 2);
    QVERIFY(!w.numberLocked());
    focusBox(w.Text1);
    w.Text1->selectAll();
    QTest::keyClicks(w.Text1, QStringLiteral("1a/2"));
    QCOMPARE(w.Text1->text(), QStringLiteral("12"));
    w.Text1->setText(QStringLiteral("007"));
    focusBox(w.Text3);
    QCOMPARE(w.Text1->text(), QStringLiteral("7"));
  }

  // The goods look-up proposes the purchase price; a text that finds nothing empties the five
  // boxes; the cash part is capped strictly on leaving.
  void lineEntry() {
    testsupport::ProgramFolder pf;
    addGoods(12, QStringLiteral("Nut"), 12, 100, QStringLiteral("carton"));
    Form5 w;
    QVERIFY(show(w));
    typeInto(w.Combo2, QStringLiteral("12"));
    QCOMPARE(w.Text12->text(), QStringLiteral("12"));
    QCOMPARE(w.Text18->text(), QStringLiteral("Nut"));
    QCOMPARE(w.Text21->text(), QStringLiteral("carton"));
    QCOMPARE(w.text4->text(), QStringLiteral("100"));
    QCOMPARE(w.Label18->text(), QStringLiteral("12"));
    typeInto(w.Text3, QStringLiteral("2"));
    QCOMPARE(w.Text5->text(), QStringLiteral("2400"));
    focusBox(w.Text16);
    QCOMPARE(w.Text3->text(), QStringLiteral("2.00"));
    for (const QString& cash : {QStringLiteral("1/2"), QString(), QStringLiteral("3000")}) {
      w.Text16->setText(cash);
      focusBox(w.Text16);
      focusBox(w.text4);
      QCOMPARE(w.Text16->text(), QStringLiteral("2400"));
    }
    w.Text16->setText(QStringLiteral("1000"));
    QCOMPARE(w.Text17->text(), QStringLiteral("1400"));
    focusBox(w.Text16);
    focusBox(w.text4);
    QCOMPARE(w.Text16->text(), QStringLiteral("1000"));
    w.Text3->setText(QStringLiteral(".5"));
    focusBox(w.Text3);
    focusBox(w.text4);
    QCOMPARE(w.Text3->text(), QStringLiteral(".50"));
    w.Combo2->setEditText(QStringLiteral("N"));
    for (QWidget* b : std::initializer_list<QWidget*>{w.text4, w.Text12, w.Text21})
      QCOMPARE(static_cast<QLineEdit*>(b)->text(), QString());
    QCOMPARE(w.Text18->text(), QString());
    QCOMPARE(w.Label18->text(), QString());
  }

  // Back from "+": the seller's address and the goods' price are taken afresh.
  void activationAfterPlus() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("old address"));
    addGoods(5, QStringLiteral("Nut"), 1, 100);
    ui::registerWindow(QStringLiteral("Form2"), [](QWidget* parent) -> QDialog* {
      exec(QStringLiteral("UPDATE t1 SET ad = 'new address'"));
      exec(QStringLiteral("UPDATE t3 SET pr = 150"));
      auto* d = new ui::Window(parent);
      QTimer::singleShot(0, d, &QDialog::accept);
      return d;
    });
    Module1::inforight = 1;
    Form5 w;
    QVERIFY(show(w));
    w.Combo1->setEditText(QStringLiteral("Ali"));
    w.Combo2->setEditText(QStringLiteral("Nut"));
    w.Text2->setText(QStringLiteral("typed"));
    w.text4->setText(QStringLiteral("90"));
    w.Command9->click();
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Ali"));
    QCOMPARE(w.Text2->text(), QStringLiteral("new address"));
    QCOMPARE(w.text4->text(), QStringLiteral("150"));
    ui::unregisterWindow(QStringLiteral("Form2"));
  }

  void addRefusals_data() {
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no number") << "Text1=" << "لطفا شماره فاکتور خريد را وارد نماييد" << 16 << title(20) << "Text1";
    QTest::newRow("number not whole") << "Text1=1/2" << "لطفا شماره فاکتور خريد را وارد نماييد" << 16 << title(20) << "Text1";
    QTest::newRow("no seller") << "Combo1=Nobody" << "لطفامشخصات فروشنده را وارد نماييد" << 16 << title(20) << "Combo1";
    QTest::newRow("no goods") << "Combo2=" << "نام کالا را وارد نماييد" << 16 << title(27) << "Combo2";
    QTest::newRow("goods gone") << "Text12=" << "نام کالا را وارد نماييد" << 16 << title(27) << "Combo2";
    QTest::newRow("quantity 0") << "Text3=0" << "مقدار كالا را وارد نماييد" << 16 << title(20) << "Text3";
    QTest::newRow("quantity no number") << "Text3=1/2" << "مقدار كالا را وارد نماييد" << 16 << title(20) << "Text3";
    QTest::newRow("price 0") << "text4=0/5" << "نرخ كالا را وارد نماييد" << 16 << title(27) << "text4";
    QTest::newRow("half a date") << "mask=1403/05/__" << kDate << 0 << kMessage << "mask";
    QTest::newRow("16 digits") << "text4=1234567890123456" << kNumber << 0 << kMessage << "text4";
  }
  void addRefusals() {
    QFETCH(QString, spoil);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"));
    addGoods(5, QStringLiteral("Nut"), 12, 100);
    Form5 w;
    QVERIFY(show(w));
    w.linesadded = false;
    enterLine(w);
    const QString name = spoil.section(u'=', 0, 0);
    const QString wrong = spoil.section(u'=', 1);
    if (auto* combo = w.findChild<QComboBox*>(name)) combo->setEditText(wrong);
    else w.findChild<QLineEdit*>(name)->setText(wrong);
    pf.messages().expect(text, kind, title);
    w.Command2_Click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5")).toInt(), 0);
    QVERIFY(!w.linesadded);
    if (name != QLatin1String("mask")) QCOMPARE(w.mask->text(), testsupport::ProgramFolder::today());
  }

  // A cash line, then a line partly on credit to a saved invoice; each copies the window's date,
  // seller and address onto the header and every line, and the goods entry starts again.
  void addLines() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("a1"));
    addPerson(2, QStringLiteral("Reza"), QStringLiteral("a2"));
    addGoods(5, QStringLiteral("Nut"), 12, 100, QStringLiteral("carton"));
    Form5 w;
    QVERIFY(show(w));
    QCOMPARE(w.Text1->text(), QStringLiteral("1"));
    enterLine(w);
    w.Command2_Click();
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t4")).toInt(), 0);
    store::Query q(store::File::Data,
                   QStringLiteral("SELECT fn, pn, qu, m, mo, ba, ra, unitn, perunitn, da, sn, ad, khph, rkh, bazaryab, bn, "
                                  "off, tax FROM t5"));
    QVERIFY(q.next());
    const QVariantList expected{"1", "Nut", 24.0, 100.0, 2400.0, 2400.0, 0.0, "carton", "12",
                                testsupport::ProgramFolder::today(), "Ali", "a1", 1, QVariant(), QVariant(), QVariant(), 0, 0};
    for (int i = 0; i < expected.size(); ++i) {
      const QVariant v = q.value(i);
      QCOMPARE(v.isNull() ? QVariant() : (expected[i].typeId() == QMetaType::Double ? QVariant(v.toDouble()) : v),
               expected[i]);
    }
    QVERIFY(w.linesadded);
    QVERIFY(w.numberLocked());
    QCOMPARE(w.Combo2->currentText(), QString());
    QCOMPARE(w.Combo2->currentIndex(), -1);
    for (QLineEdit* b : {w.Text3, w.text4, w.Text5}) QCOMPARE(b->text(), QString());
    QCOMPARE(w.Text18->text(), QString());
    QCOMPARE(w.Text16->text(), QStringLiteral("0"));
    QCOMPARE(w.Text17->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), w.Combo2);
    QCOMPARE(gridColumn(w.df, 3), QStringList{"24.00"});
    // Saved, then a second line on credit under another seller, with a 10 % discount on credit.
    exec(QStringLiteral("INSERT INTO t4 (fn, da, sn, ad) VALUES (1, '1403/05/10', 'Ali', 'a1')"));
    w.flxread();
    w.Combo1->setEditText(QStringLiteral("Reza"));
    w.Check1->click();
    w.Text14->setText(QStringLiteral("10"));
    w.Option2->setChecked(true);
    w.Combo2->setEditText(QStringLiteral("Nut"));
    w.Text3->setText(QStringLiteral("1"));
    w.Text16->setText(QStringLiteral("200"));
    w.Command2_Click();
    QCOMPARE(value(QStringLiteral("SELECT ba || '/' || ra FROM t5 WHERE id = 2")).toString(), QStringLiteral("200.0/-1000.0"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE sn = 'Reza' AND ad = 'a2'")).toInt(), 3);
    QCOMPARE(value(QStringLiteral("SELECT sn || ad FROM t4")).toString(), QStringLiteral("Rezaa2"));
    QCOMPARE(value(QStringLiteral("SELECT mo || '/' || ba || '/' || ra FROM t5 WHERE off = 1")).toString(),
             QStringLiteral("-360.0/0.0/360.0"));
    QCOMPARE(w.label11->text(), QStringLiteral("3,240"));
  }

  // A store refusal (the tax row's insert) leaves the ledger, the boxes and the flag as they were.
  void refusedAddWritesNothing() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"));
    addGoods(5, QStringLiteral("Nut"), 12, 100);
    exec(QStringLiteral("CREATE TRIGGER refuse_tax BEFORE INSERT ON t5 WHEN NEW.tax = 1 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    Form5 w;
    QVERIFY(show(w));
    w.linesadded = false;
    enterLine(w);
    w.Check2->click();
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    w.Command2_Click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5")).toInt(), 0);
    QCOMPARE(w.Combo2->currentText(), QStringLiteral("Nut"));
    QCOMPARE(w.Text5->text(), QStringLiteral("2400"));
    QVERIFY(!w.linesadded);
  }

  // Choosing a line, changing it (pieces as typed, unit kept, cash part rule), refusals, Cancel,
  // a line gone meanwhile, the discount row, and deleting down to no line.
  void changeAndDeleteLines() {
    testsupport::ProgramFolder pf;
    addGoods(5, QStringLiteral("Nut"), 12, 100);
    addGoods(6, QStringLiteral("Bolt"), 1, 7, QStringLiteral("piece"));
    addHeader(1, QStringLiteral("Ali"));
    addLine(QStringLiteral("1"), QStringLiteral("Nut"), 24, 100);  // 2400 in cash
    addLine(QStringLiteral("1"), QStringLiteral("Nut"), 1, 50);
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, khph, off, sn) VALUES ('1', 'تخفيف', 0, 0, -10, 0, 10, 1, 1, 'Ali')"));
    Form5 w;
    QVERIFY(show(w));
    w.Text1->setText(QStringLiteral("1"));
    w.Combo1->setEditText(QStringLiteral("Unsaved seller"));
    // The loaded invoice's discount: 10 on credit, which no whole percent of 2450 gives.
    QVERIFY(w.Check1->isChecked());
    QCOMPARE(w.Text14->text(), QStringLiteral("0"));
    QCOMPARE(w.Text19->text(), QStringLiteral("10"));
    QVERIFY(w.Option2->isChecked());
    w.Text19->setText(QStringLiteral("5"));
    selectRow(w, 1);
    QCOMPARE(w.Combo3->currentText(), QStringLiteral("Nut"));
    QCOMPARE(w.Text6->text(), QStringLiteral("24"));
    QCOMPARE(w.Text7->text(), QStringLiteral("100"));
    QCOMPARE(w.Text11->text(), QStringLiteral("1"));
    // No pieces: refused as incomplete.
    w.Text6->setText(QStringLiteral("0"));
    pf.messages().expect(kIncomplete, ui::mb::Stop, title(19));
    w.Command6_Click();
    // Cancel empties the strip.
    w.Text6->setText(QStringLiteral("30"));
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, title(19), ui::Answer::Cancel);
    w.Command6_Click();
    QCOMPARE(w.Text11->text(), QString());
    QCOMPARE(w.Combo3->currentIndex(), -1);
    // 30 pieces of Bolt at 100: 3000 above the stored 2400 in cash.
    selectRow(w, 1);
    w.Combo3->setCurrentIndex(w.Combo3->findText(QStringLiteral("Bolt")));
    emit w.Combo3->activated(w.Combo3->currentIndex());
    QCOMPARE(w.Text7->text(), QStringLiteral("7"));
    w.Text6->setText(QStringLiteral("30"));
    w.Text7->setText(QStringLiteral("100"));
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, title(19));
    w.Command6_Click();
    QCOMPARE(value(QStringLiteral("SELECT pn || '/' || qu || '/' || mo || '/' || ba || '/' || ra || '/' || unitn || '/' || perunitn "
                                  "FROM t5 WHERE id = 1")).toString(),
             QStringLiteral("Bolt/30.0/3000.0/2400.0/-600.0/box/12"));
    QCOMPARE(w.Text11->text(), QString());
    // The rebuilt discount row: the window's boxes, the stored seller (not the unsaved one).
    QCOMPARE(value(QStringLiteral("SELECT mo || '/' || ra || '/' || sn FROM t5 WHERE off = 1")).toString(),
             QStringLiteral("-5.0/5.0/Ali"));
    // The discount row cannot be chosen.
    selectRow(w, 3);
    QCOMPARE(w.Text11->text(), QString());
    pf.messages().expect(kChooseRow, ui::mb::Stop, title(21));
    w.Command7_Click();
    // A line removed meanwhile (by another copy): nothing written, the strip emptied, the grid
    // reloaded.
    selectRow(w, 2);
    QCOMPARE(w.Text11->text(), QStringLiteral("2"));
    exec(QStringLiteral("DELETE FROM t5 WHERE id = 2"));
    pf.messages()
        .expect(kDeleteLine, ui::mb::InfoOkCancel, title(19))
        .expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    w.Command7_Click();
    QCOMPARE(w.Text11->text(), QString());
    QCOMPARE(ui::rows(w.df), 3);
    // Deleting the last line leaves no row and an empty total.
    selectRow(w, 1);
    pf.messages().expect(kDeleteLine, ui::mb::InfoOkCancel, title(19));
    w.Command7_Click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(purchaseRows(), 0);
    QCOMPARE(ui::rows(w.df), 1);
    QCOMPARE(w.label11->text(), QString());
    QCOMPARE(w.Text20->text(), QStringLiteral("0"));
  }

  // The discount and tax boxes: the tick, the two boxes clearing each other, the range checks.
  void discountBoxes() {
    testsupport::ProgramFolder pf;
    addLine(QStringLiteral("1"), QStringLiteral("Nut"), 1, 150);
    Form5 w;
    QVERIFY(show(w));
    w.Text1->setText(QStringLiteral("1"));
    w.Check1->click();
    QVERIFY(w.Text14->isEnabled() && w.Text19->isEnabled());
    typeInto(w.Text19, QStringLiteral("150"));
    typeInto(w.Text14, QStringLiteral("5"));
    QCOMPARE(w.Text19->text(), QStringLiteral("0"));
    w.Text14->setText(QStringLiteral("100"));
    focusBox(w.Text19);
    QCOMPARE(w.Text14->text(), QStringLiteral("100"));
    focusBox(w.Text14);
    w.Text14->setText(QStringLiteral("100.5"));
    focusBox(w.Text19);
    QCOMPARE(w.Text14->text(), QStringLiteral("0"));
    w.Text19->setText(QStringLiteral("150"));  // the total itself passes
    focusBox(w.Text14);
    QCOMPARE(w.Text19->text(), QStringLiteral("150"));
    focusBox(w.Text19);
    w.Text19->setText(QStringLiteral("151"));
    pf.messages().expect(QStringLiteral("ابتدا ليست خريد کالا را درج نموده و سپس نسبت به وارد نمودن مبلغ تخفيف اقدام نماييد"),
                         ui::mb::Ok, QString());
    focusBox(w.Text14);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(w.Text19->text(), QStringLiteral("0"));
    w.Text19->setText(QStringLiteral("3"));
    w.Check1->click();
    QVERIFY(!w.Text14->isEnabled() && !w.Text19->isEnabled());
    QCOMPARE(w.Text19->text(), QStringLiteral("0"));
  }

  // Save: the refusals, Cancel at either question, a new header with its flags, an update.
  void save() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("a1"));
    addLine(QStringLiteral("1"), QStringLiteral("Nut"), 1, 150);
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, bn, khph) VALUES ('1', 'Sold', -1, 9, 'B', 2)"));
    Form5 w;
    QVERIFY(show(w));
    QCOMPARE(w.Text1->text(), QStringLiteral("1"));  // the new number, with lines and no header
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Ali"));  // the seller its line holds
    w.Combo1->setEditText(QString());
    w.mask->setText(QString());
    pf.messages().expect(QStringLiteral("مشخصات فروشنده را كامل وارد كنيد"), ui::mb::Stop, title(25));
    w.Command1->click();  // no seller; the empty date is today's now
    w.Combo1->setEditText(QStringLiteral("Ali"));
    w.Check2->click();
    pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, title(22), ui::Answer::Cancel);
    w.Command1->click();
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t4")).toInt(), 0);
    QCOMPARE(w.mask->text(), testsupport::ProgramFolder::today());
    pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, title(22));
    w.Command1->click();
    QCOMPARE(value(QStringLiteral("SELECT fn || '/' || sn || '/' || ad || '/' || IFNULL(offch, 0) || '/' || taxch FROM t4")).toString(),
             QStringLiteral("1/Ali/a1/0/1"));
    QCOMPARE(value(QStringLiteral("SELECT mo FROM t5 WHERE tax = 1 AND khph = 1")).toDouble(), 14.0);
    QVERIFY(!w.numberLocked());
    w.mask->setText(QStringLiteral("1403/06/01"));
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, title(22), ui::Answer::Cancel);
    w.Command1->click();
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, title(22));
    w.Command1->click();
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 1 AND da = '1403/06/01'")).toInt(), 2);
    QCOMPARE(value(QStringLiteral("SELECT da FROM t4")).toString(), QStringLiteral("1403/06/01"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2 AND da IS NULL")).toInt(), 1);
    // A number without lines.
    w.Text1->setText(QStringLiteral("2"));
    w.Combo1->setEditText(QStringLiteral("Ali"));
    pf.messages().expect(QStringLiteral("هيچگونه خريدي ثبت نشده است.لطفا کالاي مورد نظر خود را ثبت نماييد"),
                         ui::mb::Stop, title(19));
    w.Command1->click();
    // An empty number gets the next one, whose empty window stops the save.
    w.Text1->setText(QString());
    w.Combo1->setEditText(QStringLiteral("Ali"));
    pf.messages().expect(QStringLiteral("مشخصات فروشنده را كامل وارد كنيد"), ui::mb::Stop, title(25));
    w.Command1->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("2"));
    // "007" is no plain number.
    w.Text1->setText(QStringLiteral("007"));
    w.Combo1->setEditText(QStringLiteral("Ali"));
    pf.messages().expect(QStringLiteral("مشخصات فروشنده را كامل وارد كنيد"), ui::mb::Stop, title(25));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t4")).toInt(), 1);
  }

  // Purchase invoice 1 (5 % discount, 9 % tax, on credit) opened on its number, as the list
  // opens it: saved again unchanged its rows and the seller's balance stay; a changed line is
  // rebuilt with that discount and tax.
  void reopenedInvoiceKeepsDiscountAndTax() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("a1"));
    addGoods(5, QStringLiteral("Nut"), 12, 1000);
    addLine(QStringLiteral("1"), QStringLiteral("Nut"), 36500, 1000);
    QCOMPARE(ledger::saveInvoice(salestest::discountAndTaxInvoice(ledger::Headers::Purchases, QStringLiteral("Ali"),
                                                                  QStringLiteral("a1"), QStringLiteral("5"),
                                                                  QStringLiteral("0"), QStringLiteral("9"), false)),
             ledger::SaveOutcome::Added);
    const QString stored = salestest::invoiceRowsImage(1);
    QCOMPARE(ledger::balanceOf(QStringLiteral("Ali")).value_or(0), -1295750.0);
    Form5 w;
    w.Text1->setText(QStringLiteral("1"));
    QVERIFY(show(w));
    QCOMPARE(w.label11->text(), QStringLiteral("37,795,750"));
    QVERIFY(w.Check1->isChecked() && w.Check2->isChecked() && w.Option2->isChecked());
    QCOMPARE(w.Text14->text(), QStringLiteral("5"));
    QCOMPARE(w.Text19->text(), QStringLiteral("0"));
    QCOMPARE(w.Text15->text(), QStringLiteral("9"));
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, title(22));
    w.Command1->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(salestest::invoiceRowsImage(1), stored);
    QCOMPARE(ledger::balanceOf(QStringLiteral("Ali")).value_or(0), -1295750.0);
    // 30,000 pieces: 5 % of 30,000,000 off, and 9 % of 28,500,000.
    selectRow(w, 1);
    w.Text6->setText(QStringLiteral("30000"));
    pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, title(19));
    w.Command6_Click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(value(QStringLiteral("SELECT mo || '/' || ba || '/' || ra FROM t5 WHERE off = 1")).toString(),
             QStringLiteral("-1500000.0/0.0/1500000.0"));
    QCOMPARE(value(QStringLiteral("SELECT mo || '/' || ba || '/' || ra FROM t5 WHERE tax = 1")).toString(),
             QStringLiteral("2565000.0/0.0/-2565000.0"));
  }

  // Both invoice windows: the discount and tax boxes set for a new invoice, then its number typed
  // key by key through stored invoices that show their own boxes (1, and 12 on the way to 123).
  // The new number has the user's boxes again, and its first line is rebuilt with them.
  void boxesOfANewInvoiceAfterTypingPastStoredOnes_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("amountBox");    // the discount amount box
    QTest::addColumn<QString>("typed");        // over the number
    QTest::addColumn<QString>("discountRow");  // mo/ba/ra of the new invoice's rows (5 %, 7 %, credit)
    QTest::addColumn<QString>("taxRow");
    QTest::newRow("sales, past 1 to 12") << "Form16" << "Text21" << "12" << "-50.0/0.0/-50.0" << "66.0/0.0/66.0";
    QTest::newRow("sales, past 1 and 12 to 123") << "Form16" << "Text21" << "123" << "-50.0/0.0/-50.0" << "66.0/0.0/66.0";
    QTest::newRow("purchase, past 1 to 12") << "Form5" << "Text19" << "12" << "-50.0/0.0/50.0" << "66.0/0.0/-66.0";
    QTest::newRow("purchase, past 1 and 12 to 123") << "Form5" << "Text19" << "123" << "-50.0/0.0/50.0" << "66.0/0.0/-66.0";
  }
  void boxesOfANewInvoiceAfterTypingPastStoredOnes() {
    QFETCH(QString, form);
    QFETCH(QString, amountBox);
    QFETCH(QString, typed);
    QFETCH(QString, discountRow);
    QFETCH(QString, taxRow);
    testsupport::ProgramFolder pf;
    const bool sales = form == QLatin1String("Form16");
    const ledger::Headers headers = sales ? ledger::Headers::Sales : ledger::Headers::Purchases;
    const int kind = sales ? 2 : 1;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("a1"));
    exec(QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (12, 'Nut', 'box', 1, 1000, 1000)"));
    exec(QStringLiteral(
        "INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, sn, khph) VALUES ('900', 'Nut', 100, 900, 90000, "
        "90000, 0, '1403/01/01', 'S', 1)"));
    exec(QStringLiteral("INSERT INTO t4 (fn, da, sn) VALUES (900, '1403/01/01', 'S')"));
    // The numbers passed on the way are stored: invoice 1 with a discount amount of 123 and 9 % in
    // cash, invoice 12 with 20 % and 3 % in cash.
    for (const auto& [number, percent, amount, rate] :
         {std::tuple{"1", "0", "123", "9"}, std::tuple{"12", "20", "0", "3"}}) {
      if (QLatin1String(number).size() >= typed.size()) continue;
      exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, %1, ad, khph) "
                          "VALUES (?, 'Nut', ?, 1000, 2000, 2000, 0, '1403/05/01', 'Ali', 'a1', ?)")
               .arg(sales ? "bn" : "sn"),
           {number, sales ? -2 : 2, kind});
      ledger::SavedInvoice s = salestest::discountAndTaxInvoice(headers, QStringLiteral("Ali"), QStringLiteral("a1"),
                                                                percent, amount, rate, true);
      s.invoice.number = number;
      QCOMPARE(ledger::saveInvoice(s), ledger::SaveOutcome::Added);
    }
    std::unique_ptr<invoice::InvoiceWindow> w(sales ? static_cast<invoice::InvoiceWindow*>(new Form16) : new Form5);
    QVERIFY(show(*w));
    auto box = [&](const QString& name) { return testsupport::child<QLineEdit>(w.get(), name); };
    auto check = [&](const QString& name) { return testsupport::child<QAbstractButton>(w.get(), name); };
    // The user's boxes for the new invoice: 5 % off, 7 % tax, on credit.
    testsupport::click(check(QStringLiteral("Check1")));
    testsupport::typeInto(w.get(), QStringLiteral("Text14"), QStringLiteral("5"));
    testsupport::click(check(QStringLiteral("Check2")));
    testsupport::typeInto(w.get(), QStringLiteral("Text15"), QStringLiteral("7"));
    testsupport::click(check(QStringLiteral("Option2")));
    testsupport::typeInto(w.get(), QStringLiteral("Text1"), typed.left(1));
    // Invoice 1 shows its own boxes.
    QVERIFY(check(QStringLiteral("Check1"))->isChecked() && check(QStringLiteral("Option1"))->isChecked());
    QCOMPARE(box(amountBox)->text(), QStringLiteral("123"));
    testsupport::type(typed.mid(1));
    QCOMPARE(box(QStringLiteral("Text1"))->text(), typed);
    QCOMPARE(ui::rows(w->df), 1);
    for (const char* name : {"Check1", "Check2", "Option2"}) QVERIFY2(check(name)->isChecked(), name);
    QCOMPARE(box(QStringLiteral("Text14"))->text() + u'|' + box(amountBox)->text() + u'|' +
                 box(QStringLiteral("Text15"))->text(),
             QStringLiteral("5|0|7"));
    for (const QString& name : {QStringLiteral("Text14"), amountBox, QStringLiteral("Text15")})
      QVERIFY2(box(name)->isEnabled(), qPrintable(name));
    // The first line of the new invoice.
    testsupport::typeInto(w.get(), QStringLiteral("Combo1"), QStringLiteral("Ali"));
    testsupport::typeInto(w.get(), QStringLiteral("Combo2"), QStringLiteral("Nut"));
    testsupport::typeInto(w.get(), QStringLiteral("Text3"), QStringLiteral("1"));
    testsupport::click(w->addButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE fn = ? AND khph = ?"), {typed, kind}), 3);
    const QString amounts =
        QStringLiteral("SELECT mo || '/' || ba || '/' || ra FROM t5 WHERE fn = ? AND khph = ? AND %1 = 1");
    QCOMPARE(value(amounts.arg("off"), {typed, kind}).toString(), discountRow);
    QCOMPARE(value(amounts.arg("tax"), {typed, kind}).toString(), taxRow);
  }

  // Both invoice windows: the window opens on its number, another running copy's window takes the
  // next one, and the user types that (the window lets go of its own); in some rows the other copy
  // saves an invoice under it before the first line is added. The line goes under another number,
  // shown in the number box, and the lock holds the window there: typing into the number box and
  // the new-number button change nothing, and the grid keeps showing the line.
  void firstLineMovedLocksItsNumber_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("newNumber");  // the new-number button
    QTest::addColumn<bool>("otherSaves");    // the other copy saves an invoice under the typed number
    QTest::addColumn<QString>("typed");      // the number the window opens on is one less
    QTest::addColumn<QString>("movedTo");
    QTest::newRow("sales, the other copy holds it") << "Form16" << "Command9" << false << "2" << "1";
    QTest::newRow("sales, the other copy saved under it") << "Form16" << "Command9" << true << "2" << "3";
    QTest::newRow("purchase, the other copy holds it") << "Form5" << "Command10" << false << "3" << "2";
    QTest::newRow("purchase, the other copy saved under it") << "Form5" << "Command10" << true << "3" << "4";
  }
  void firstLineMovedLocksItsNumber() {
    QFETCH(QString, form);
    QFETCH(QString, newNumber);
    QFETCH(bool, otherSaves);
    QFETCH(QString, typed);
    QFETCH(QString, movedTo);
    const bool sales = form == QLatin1String("Form16");
    const QString kind = sales ? QStringLiteral("sales") : QStringLiteral("purchase");
    testsupport::ProgramFolder pf;
    // Parties A and B; goods g1 and g2 (one piece a unit, bought at 500, sold at 1000) with stock
    // from a saved purchase invoice 1.
    exec(QStringLiteral("INSERT INTO t1 (co, pn, ad) VALUES (1, 'A', 'a'), (2, 'B', 'b')"));
    for (int i = 1; i <= 2; ++i) {
      exec(QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (?, ?, 'u', 1, 500, 1000)"),
           {i, QStringLiteral("g%1").arg(i)});
      addLine(QStringLiteral("1"), QStringLiteral("g%1").arg(i), 1000, 500);
    }
    addHeader(1);
    const store::RunningCopy thisCopy;
    std::unique_ptr<invoice::InvoiceWindow> w(sales ? static_cast<invoice::InvoiceWindow*>(new Form16) : new Form5);
    QVERIFY(show(*w));
    auto* number = testsupport::child<QLineEdit>(w.get(), QStringLiteral("Text1"));
    QCOMPARE(number->text(), QString::number(typed.toInt() - 1));
    testsupport::WindowsCopy other(pf.path());
    QCOMPARE(other.send(kind + QStringLiteral(" open")), typed + QStringLiteral(" | 0"));
    testsupport::type(typed);  // over the selected number
    QCOMPARE(number->text(), typed);
    if (otherSaves) {
      other.send(kind + QStringLiteral(" party A"));
      other.send(kind + QStringLiteral(" add 1 g1"));
      QCOMPARE(other.send(kind + QStringLiteral(" save")), typed + QStringLiteral(" | 1 | ") + kSaveNew);
    }
    testsupport::typeInto(w.get(), QStringLiteral("Combo1"), QStringLiteral("B"));
    testsupport::typeInto(w.get(), QStringLiteral("Combo2"), QStringLiteral("g2"));
    testsupport::typeInto(w.get(), QStringLiteral("Text3"), QStringLiteral("1"));
    testsupport::click(w->addButton);
    QCOMPARE(number->text(), movedTo);
    QCOMPARE(gridColumn(w->df, 2), QStringList{"g2"});
    store::Query q(store::File::Data,
                   QStringLiteral("SELECT fn, pn, qu FROM t5 WHERE khph = ? AND %1 = 'B'").arg(sales ? "bn" : "sn"),
                   {sales ? 2 : 1});
    QVERIFY(q.next());
    const QStringList stored{movedTo, "g2", sales ? "-1" : "1"};
    for (int i = 0; i < stored.size(); ++i) QCOMPARE(q.value(i).toString(), stored[i]);
    QVERIFY(!q.next());
    // Locked on the number the line went under.
    testsupport::typeInto(w.get(), QStringLiteral("Text1"), QStringLiteral("5"));
    QTest::keyClick(number, Qt::Key_Backspace);
    QCOMPARE(number->text(), movedTo);
    testsupport::click(testsupport::child(w.get(), newNumber));
    QCOMPARE(number->text(), movedTo);
    QCOMPARE(gridColumn(w->df, 2), QStringList{"g2"});
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // Both invoice windows: invoice numbers end at 15 digits. A longer number typed is refused at the
  // add and at the save; once a header holds the last number, or one past what a 64-bit whole
  // number holds, the window opens on none, and its add and save ask for one. A number typed then
  // that another copy takes before the first line leaves no new number for the line: the add asks
  // for one too. Nothing is written either way.
  void numbersPastTheLast_data() {
    QTest::addColumn<QString>("form");
    // 16 digits "typed" or "pasted"; "last": a header holds the last number; "taken": a header holds
    // 10^20 and the number typed is taken by another copy
    QTest::addColumn<QString>("entry");
    for (const char* form : {"Form16", "Form5"})
      for (const char* entry : {"typed", "pasted", "last", "taken"})
        QTest::addRow("%s, %s", form, entry) << QString(form) << QString(entry);
  }
  void numbersPastTheLast() {
    QFETCH(QString, form);
    QFETCH(QString, entry);
    const bool lastTaken = entry == QLatin1String("last");
    const bool takenMeanwhile = entry == QLatin1String("taken");
    const bool sales = form == QLatin1String("Form16");
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("INSERT INTO t1 (co, pn, ad) VALUES (1, 'A', 'a')"));
    exec(QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (1, 'g1', 'u', 1, 500, 1000)"));
    addLine(QStringLiteral("1"), QStringLiteral("g1"), 1000, 500);
    addHeader(1);
    if (lastTaken || takenMeanwhile)  // 10^20 bound as a double: stored as a REAL
      exec(QStringLiteral("INSERT INTO %1 (fn, da, %2) VALUES (?, '1403/01/01', 'A')")
               .arg(sales ? "t6" : "t4", sales ? "bn" : "sn"),
           {lastTaken ? QVariant(ledger::kLastInvoiceNumber) : QVariant(1e20)});
    const int rows = count(QStringLiteral("t5")), headers = count(QStringLiteral("t4")) + count(QStringLiteral("t6"));
    const store::RunningCopy thisCopy;
    std::unique_ptr<invoice::InvoiceWindow> w(sales ? static_cast<invoice::InvoiceWindow*>(new Form16) : new Form5);
    QVERIFY(show(*w));
    auto* number = testsupport::child<QLineEdit>(w.get(), QStringLiteral("Text1"));
    store::NumberMarks otherCopy;
    if (lastTaken || takenMeanwhile) {
      QCOMPARE(number->text(), QString());
    } else {
      if (entry == QLatin1String("pasted")) QVERIFY(testsupport::pasteByMenu(number, QStringLiteral("1000000000000000")));
      else testsupport::type(QStringLiteral("1000000000000000"));
      QCOMPARE(number->text(), QStringLiteral("1000000000000000"));
    }
    if (takenMeanwhile) {
      testsupport::type(QStringLiteral("5"));
      QVERIFY(otherCopy.take(ledger::invoiceKind(w->design().headers), 5));
    }
    testsupport::typeInto(w.get(), QStringLiteral("Combo1"), QStringLiteral("A"));
    testsupport::typeInto(w.get(), QStringLiteral("Combo2"), QStringLiteral("g1"));
    testsupport::typeInto(w.get(), QStringLiteral("Text3"), QStringLiteral("1"));
    pf.messages().expect(QStringLiteral("لطفا شماره فاکتور خريد را وارد نماييد"), ui::mb::Stop, title(20));
    testsupport::click(w->addButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(testsupport::hasFocus(number));
    if (takenMeanwhile) {
      QCOMPARE(number->text(), QStringLiteral("5"));
    } else {
      pf.messages().expect(QStringLiteral("مشخصات فروشنده را كامل وارد كنيد"), ui::mb::Stop, title(25));
      testsupport::click(w->saveButton);
      QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    }
    QCOMPARE(count(QStringLiteral("t5")), rows);
    QCOMPARE(count(QStringLiteral("t4")) + count(QStringLiteral("t6")), headers);
    QCOMPARE(ui::rows(w->df), 1);
  }

  // Both invoice windows: the lines a cut-off run left under 2 for Reza (dated 1403/04/04, his
  // address then, marketer Nima, 5 % off and 9 % tax on credit), beside invoice 1 saved for Ali
  // (marketer Hasan, 3 % tax in cash). Met at the opening, reached by the new-number button or by
  // typing their number after invoice 1 was shown, they show the header they hold, with their
  // discount and tax boxes; saved unchanged, the header is theirs and every row stays as it was.
  // While another copy runs, their number typed shows none of their lines (the window no longer
  // works on them); the new-number button then takes them, and shows them as the typing would.
  void leftoverShowsTheHeaderItsLinesHold_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("reached");  // "opening", "new number", "typed" or "typed, then new number"
    QTest::addColumn<QString>("address");  // the lines' address (at the opening the activation shows the person's)
    for (const char* form : {"Form16", "Form5"}) {
      QTest::addRow("%s, opening", form) << form << "opening" << "a2";
      QTest::addRow("%s, new number after invoice 1", form) << form << "new number" << "old a2";
      QTest::addRow("%s, typed after invoice 1", form) << form << "typed" << "old a2";
      QTest::addRow("%s, typed while another copy works on it, then new number", form) << form << "typed, then new number" << "old a2";
    }
  }
  void leftoverShowsTheHeaderItsLinesHold() {
    QFETCH(QString, form);
    QFETCH(QString, reached);
    QFETCH(QString, address);
    const bool otherRuns = reached == QLatin1String("typed, then new number");
    testsupport::ProgramFolder pf;
    const bool sales = form == QLatin1String("Form16");
    const ledger::Headers headers = sales ? ledger::Headers::Sales : ledger::Headers::Purchases;
    const int kind = sales ? 2 : 1;
    const double sign = sales ? -1 : 1;  // of a goods line's pieces and credit part
    const QString party = sales ? QStringLiteral("bn") : QStringLiteral("sn");
    aliRezaAndNut();
    const QString line = QStringLiteral(
                             "INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, unitn, perunitn, bazaryab, da, %1, ad, khph) "
                             "VALUES (?, 'Nut', ?, 1000, 2000, ?, ?, 'box', '1', ?, ?, ?, ?, ?)")
                             .arg(party);
    exec(line, {"1", 2 * sign, 2000, 0, sales ? "Hasan" : QVariant(), "1403/05/01", "Ali", "a1", kind});
    ledger::SavedInvoice first;
    first.invoice = {headers, "1", "1403/05/01", "Ali", "a1", false, "0", "0", true, "3", true};
    first.taxch = true;
    if (sales) first.bazaryab = QStringLiteral("Hasan");
    QCOMPARE(ledger::saveInvoice(first), ledger::SaveOutcome::Added);
    exec(line, {"2", 2 * sign, 0, -sign * 2000, sales ? "Nima" : QVariant(), "1403/04/04", "Reza", address, kind});
    QVERIFY(
        ledger::rebuildDiscountAndTax({headers, "2", "1403/04/04", "Reza", address, true, "5", "0", true, "9", false}));
    const QString stored = salestest::invoiceRowsImage(kind, QStringLiteral("2"));

    const store::RunningCopy thisCopy;
    std::optional<store::RunningCopy> another;
    if (otherRuns) another.emplace();
    store::NumberMarks anotherMarks;
    std::unique_ptr<invoice::InvoiceWindow> w(sales ? static_cast<invoice::InvoiceWindow*>(new Form16) : new Form5);
    QVERIFY(show(*w));
    QCOMPARE(w->numberBox->text(), QStringLiteral("2"));
    if (reached != QLatin1String("opening")) {
      w->numberBox->selectAll();
      testsupport::type(w->numberBox, QStringLiteral("1"));
      QCOMPARE(w->partyBox->currentText(), QStringLiteral("Ali"));
      QVERIFY(w->cashOption->isChecked() && !w->discountCheck->isChecked());
      if (sales) QCOMPARE(w->marketerList->currentText(), QStringLiteral("Hasan"));
      // Let go of by this window, the lines are taken by the other copy's window.
      if (otherRuns) QVERIFY(anotherMarks.take(kind, 2));
      if (reached.startsWith(QLatin1String("typed"))) {
        w->numberBox->selectAll();
        testsupport::type(w->numberBox, QStringLiteral("2"));
      }
      if (otherRuns) {
        // Not shown while the other copy works on them; it then moves off them.
        QCOMPARE(ui::rows(w->df), 1);
        QCOMPARE(w->partyBox->currentText(), QString());
        QVERIFY(!w->discountCheck->isChecked() && !w->taxCheck->isChecked() && w->cashOption->isChecked());
        anotherMarks.release(kind, 2);
      }
      if (reached != QLatin1String("typed")) testsupport::click(w->newNumberButton);
      QCOMPARE(w->numberBox->text(), QStringLiteral("2"));
    }
    QCOMPARE(ui::rows(w->df), 4);
    QCOMPARE(QStringList({w->dateBox->text(), w->partyBox->currentText(), w->partyCode->text(), w->addressBox->text()})
                 .join(u'|'),
             QStringLiteral("1403/04/04|Reza|2|") + address);
    if (sales) QCOMPARE(w->marketerList->currentText(), QStringLiteral("Nima"));
    QVERIFY(w->discountCheck->isChecked() && w->taxCheck->isChecked() && w->creditOption->isChecked());
    QCOMPARE(w->discountPercent->text() + u'|' + w->discountAmount->text() + u'|' + w->taxPercent->text(),
             QStringLiteral("5|0|9"));

    pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, title(22));
    testsupport::click(w->saveButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    const QString header =
        QStringLiteral("SELECT da || '|' || %1 || '|' || ad%2 FROM %3 WHERE fn = 2")
            .arg(party, sales ? QStringLiteral(" || '|' || bazaryab") : QString(), ledger::headerTableName(headers));
    QCOMPARE(value(header).toString(),
             QStringLiteral("1403/04/04|Reza|") + address + (sales ? QStringLiteral("|Nima") : QString()));
    QCOMPARE(salestest::invoiceRowsImage(kind, QStringLiteral("2")), stored);
  }

  // Both invoice windows: the window's own unsaved invoice of two lines for Ali, whose buyer (seller)
  // and marketer the clerk then changes to Reza and Nima. Changing or deleting a line reloads the
  // invoice; the header boxes keep what the clerk has there, not what its stored lines hold.
  void ownUnsavedInvoiceKeepsWhatWasTyped_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("deleteIt");  // the first line deleted (else changed to 2 pieces)
    for (const char* form : {"Form16", "Form5"}) {
      QTest::addRow("%s, a line changed", form) << form << false;
      QTest::addRow("%s, a line deleted", form) << form << true;
    }
  }
  void ownUnsavedInvoiceKeepsWhatWasTyped() {
    QFETCH(QString, form);
    QFETCH(bool, deleteIt);
    testsupport::ProgramFolder pf;
    const bool sales = form == QLatin1String("Form16");
    aliRezaAndNut();
    addLine(QStringLiteral("900"), QStringLiteral("Nut"), 100, 900);  // stock
    addHeader(900);
    std::unique_ptr<invoice::InvoiceWindow> w(sales ? static_cast<invoice::InvoiceWindow*>(new Form16) : new Form5);
    QVERIFY(show(*w));
    const QString number = w->numberBox->text();
    testsupport::typeInto(w.get(), QStringLiteral("Combo1"), QStringLiteral("Ali"));
    if (sales) testsupport::typeInto(w.get(), QStringLiteral("Combo4"), QStringLiteral("H"));
    for (int i = 0; i < 2; ++i) {
      testsupport::typeInto(w.get(), QStringLiteral("Combo2"), QStringLiteral("Nut"));
      testsupport::typeInto(w.get(), QStringLiteral("Text3"), QStringLiteral("1"));
      testsupport::click(w->addButton);
    }
    QCOMPARE(ui::rows(w->df), 3);
    QCOMPARE(w->partyBox->currentText(), QStringLiteral("Ali"));
    testsupport::focus(w->partyBox);
    w->partyBox->lineEdit()->selectAll();
    testsupport::type(w->partyBox, QStringLiteral("Reza"));
    if (sales) {  // the last of the list (a letter now would go on the search for "H")
      testsupport::focus(w->marketerList);
      QTest::keyClick(w->marketerList, Qt::Key_End);
      QCOMPARE(w->marketerList->currentText(), QStringLiteral("Nima"));
    }
    testsupport::clickRow(w->df, 1);
    if (deleteIt) {
      pf.messages().expect(kDeleteLine, ui::mb::InfoOkCancel, title(19));
      testsupport::click(w->deleteLineButton);
    } else {
      testsupport::typeInto(w.get(), QStringLiteral("Text6"), QStringLiteral("2"));
      pf.messages().expect(kSaveChanges, ui::mb::InfoOkCancel, title(19));
      testsupport::click(w->saveLineButton);
    }
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(ui::rows(w->df), deleteIt ? 2 : 3);
    QCOMPARE(w->numberBox->text(), number);
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE fn = ? AND %1 = 'Ali'").arg(sales ? "bn" : "sn"), {number}),
        deleteIt ? 1 : 2);
    QCOMPARE(QStringList({w->dateBox->text(), w->partyBox->currentText(), w->addressBox->text()}).join(u'|'),
             testsupport::ProgramFolder::today() + QStringLiteral("|Reza|a2"));
    if (sales) QCOMPARE(w->marketerList->currentText(), QStringLiteral("Nima"));
    QVERIFY(w->numberLocked());
  }

  // Both invoice windows: the window's own unsaved invoice 2, two lines for Ali (marketer Hasan)
  // dated today with 5 % off, while the program shows invoice 1 of Reza (marketer Nima, 3 % tax in
  // cash) past the lock. Back on 2, typed or by the new-number button, the boxes show the header
  // its lines hold and their discount, not invoice 1's; the save writes Ali's header and leaves
  // every row of 2, and invoice 1, as they were.
  void ownLinesShownAgainKeepTheirHeader_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("typed");  // 2 typed again (else the new-number button)
    for (const char* form : {"Form16", "Form5"}) {
      QTest::addRow("%s, typed", form) << form << true;
      QTest::addRow("%s, new number", form) << form << false;
    }
  }
  void ownLinesShownAgainKeepTheirHeader() {
    QFETCH(QString, form);
    QFETCH(bool, typed);
    testsupport::ProgramFolder pf;
    const bool sales = form == QLatin1String("Form16");
    const ledger::Headers headers = sales ? ledger::Headers::Sales : ledger::Headers::Purchases;
    const int kind = sales ? 2 : 1;
    aliRezaAndNut();
    // Reza's purchase invoice 1 of 100 pieces (the stock the sales draw on) and his sales invoice 1.
    addLine(QStringLiteral("1"), QStringLiteral("Nut"), 100, 900, QStringLiteral("Reza"));
    addHeader(1, QStringLiteral("Reza"));
    if (sales) {
      salestest::addSale(QStringLiteral("1"), QStringLiteral("Nut"), -1, 1000, 1000, QStringLiteral("Reza"));
      salestest::addHeader(1, QStringLiteral("Reza"), QStringLiteral("Nima"));
    }
    QVERIFY(ledger::rebuildDiscountAndTax(
        {headers, "1", "1403/02/02", "Reza", "header address", false, "0", "0", true, "3", true}));
    const QString header =
        QStringLiteral("SELECT da || '|' || %1 || '|' || ad%2 FROM %3 WHERE fn = ?")
            .arg(ledger::partyField(headers), sales ? QStringLiteral(" || '|' || bazaryab") : QString(),
                 ledger::headerTableName(headers));
    const QString invoice1 = value(header, {1}).toString() + u'\n' + salestest::invoiceRowsImage(kind);

    std::unique_ptr<invoice::InvoiceWindow> w(sales ? static_cast<invoice::InvoiceWindow*>(new Form16) : new Form5);
    QVERIFY(show(*w));
    QCOMPARE(w->numberBox->text(), QStringLiteral("2"));
    testsupport::typeInto(w.get(), QStringLiteral("Combo1"), QStringLiteral("Ali"));
    if (sales) testsupport::typeInto(w.get(), QStringLiteral("Combo4"), QStringLiteral("H"));
    testsupport::click(w->discountCheck);
    testsupport::typeInto(w.get(), QStringLiteral("Text14"), QStringLiteral("5"));
    for (int i = 0; i < 2; ++i) {
      testsupport::typeInto(w.get(), QStringLiteral("Combo2"), QStringLiteral("Nut"));
      testsupport::typeInto(w.get(), QStringLiteral("Text3"), QStringLiteral("1"));
      testsupport::click(w->addButton);
    }
    QCOMPARE(ui::rows(w->df), 4);
    QVERIFY(w->numberLocked());
    const QString own = salestest::invoiceRowsImage(kind, QStringLiteral("2"));
    auto shown = [&] {
      return QStringList({w->dateBox->text(), w->partyBox->currentText(), w->addressBox->text(),
                          sales ? w->marketerList->currentText() : QString()})
          .join(u'|');
    };

    w->numberBox->setText(QStringLiteral("1"));  // the program writes it past the lock
    QCOMPARE(shown(), QStringLiteral("1403/02/02|Reza|header address|") + (sales ? QStringLiteral("Nima") : QString()));
    QVERIFY(!w->discountCheck->isChecked() && w->taxCheck->isChecked());
    if (typed) {
      testsupport::focus(w->numberBox);
      w->numberBox->selectAll();
      testsupport::type(w->numberBox, QStringLiteral("2"));
    } else {
      testsupport::click(w->newNumberButton);
    }
    QCOMPARE(w->numberBox->text(), QStringLiteral("2"));
    QCOMPARE(ui::rows(w->df), 4);
    QCOMPARE(shown(), testsupport::ProgramFolder::today() + QStringLiteral("|Ali|a1|") +
                          (sales ? QStringLiteral("Hasan") : QString()));
    QVERIFY(w->discountCheck->isChecked() && !w->taxCheck->isChecked());
    QCOMPARE(w->discountPercent->text(), QStringLiteral("5"));

    pf.messages().expect(kSaveNew, ui::mb::InfoOkCancel, title(22));
    testsupport::click(w->saveButton);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(value(header, {2}).toString(), testsupport::ProgramFolder::today() + QStringLiteral("|Ali|a1") +
                                                (sales ? QStringLiteral("|Hasan") : QString()));
    QCOMPARE(salestest::invoiceRowsImage(kind, QStringLiteral("2")), own);
    QCOMPARE(value(header, {1}).toString() + u'\n' + salestest::invoiceRowsImage(kind), invoice1);
  }

  // Delete removes the header and the kind-1 rows of the number; the close step purges an unsaved
  // invoice's kind-1 rows only.
  void deleteAndClose() {
    testsupport::ProgramFolder pf;
    addHeader(1);
    addLine(QStringLiteral("1"), QStringLiteral("Nut"), 1, 10);
    addLine(QStringLiteral("2"), QStringLiteral("Nut"), 1, 10);
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, bn, khph) VALUES ('1', 'Sold', -1, 9, 'B', 2)"));
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, bn, khph) VALUES ('2', 'Sold', -1, 9, 'B', 2)"));
    Form5 w;
    QVERIFY(show(w));
    QCOMPARE(w.Text1->text(), QStringLiteral("2"));  // the new number, with lines of a cut-off run
    w.Command4->click();  // no header: nothing at all
    QCOMPARE(purchaseRows(QStringLiteral("2")), 1);
    w.Text1->setText(QStringLiteral("1"));
    pf.messages().expect(QStringLiteral("آيا اين فاكتور حذف شود ؟"), ui::mb::StopOkCancel, title(10));
    w.Command4->click();
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t4")).toInt(), 0);
    QCOMPARE(purchaseRows(), 0);
    QCOMPARE(w.Text1->text(), QString());
    w.Text1->setText(QStringLiteral("2"));
    pf.messages().expect(QStringLiteral("آيا از اين قسمت خارج مي شويد ؟"), ui::mb::InfoOkCancel, title(23));
    w.Command5->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QVERIFY(!w.isVisible());
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 1")).toInt(), 0);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2")).toInt(), 2);
  }

  void chequeDate() {
    testsupport::ProgramFolder pf;
    Form5 w;
    QVERIFY(show(w));
    focusBox(w.MaskEdBox1);
    QCOMPARE(w.MaskEdBox1->text(), testsupport::ProgramFolder::today());
    w.MaskEdBox1->setText(QStringLiteral("1403/99/99"));
    focusBox(w.Text3);  // no check on leaving
    QCOMPARE(w.MaskEdBox1->text(), QStringLiteral("1403/99/99"));
  }

  void registeredForTheMenu() {
    app::registerWindows();
    QVERIFY(ui::isRegistered(QStringLiteral("Form5")));
  }
};

SHOP_TEST_MAIN(PurchaseInvoiceWindowTest)
#include "tst_purchase_invoice_window.moc"

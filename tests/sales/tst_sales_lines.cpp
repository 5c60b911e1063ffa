// Lines of a sales invoice through the window: adding one (the row it stores, its refusals, the
// stock test and the purchase-price warnings), the discount and tax boxes, and editing and
// deleting a line chosen in the grid.
#include <QtTest>

#include "base/numbers.h"
#include "sales/sales_invoice_window.h"
#include "sales/sales_test_support.h"
#include "support/fixture.h"
#include "ui/look.h"
#include "ui/message.h"
#include "support/test_main.h"

using namespace salestest;

namespace {

const QString kStockBefore = QStringLiteral("    كالاي انتخاب شده ");
const QString kStockAfter = QStringLiteral("  عدد بيشتر از كالاي موجود در انبار مي باشد ");
const QString kLast = QStringLiteral("  نرخ آخرين خريد شما از اين كالا برابر با ");
const QString kLastEnd = QStringLiteral("ريال مي باشد آيا تمايل به فروش كالا با زيان داريد ؟");
const QString kHighest = QStringLiteral("  بيشترين نرخ خريد شما از اين كالا برابر با  ");
const QString kHighestEnd = QStringLiteral("ريال مي باشد آيا تمايل به فروش كالا با نرخ كمتر داريد ؟");
const QString kWarning = QStringLiteral("اخطار");
const QString kSelect = QStringLiteral("رديف مورد نظر را از جدول انتخاب كنيد");
const QString kIncomplete = QStringLiteral("اطلاعات را به صورت كامل وارد كنيد");
const QString kSaveQ = QStringLiteral("آيا تغييرات ذخيره شود ؟");
const QString kDeleteQ = QStringLiteral("آيا مايل به حذف اين رديف هستيد ؟");
const QString kW5 = QStringLiteral("ابتدا ليست فروش کالا را درج نموده و سپس نسبت به وارد نمودن مبلغ تخفيف اقدام نماييد");

// A shop with one buyer, one marketer and the goods "Nut" (code 12, 12 pieces a box, sold at
// 1000 a piece), of which 36 pieces were bought at 900.
void shop() {
  addPerson(1, QStringLiteral("Ali"), QStringLiteral("Tehran"));
  addMarketer(QStringLiteral("Mina"));
  addGoods(12, QStringLiteral("Nut"), 12, 1000);
  addPurchase(QStringLiteral("Nut"), 36, 900);
}

// The line boxes filled as the user fills them.
void enterLine(Form16& w, const QString& goods, const QString& units, const QString& price = QString(),
               const QString& cash = QString()) {
  w.Combo1->setEditText(QStringLiteral("Ali"));
  w.Combo2->setEditText(goods);
  w.Text3->setText(units);
  if (!price.isNull()) w.text4->setText(price);
  if (!cash.isNull()) w.Text16->setText(cash);
}

int salesRows() { return value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2")).toInt(); }

// What the window shows of the invoice: every grid cell, the total and the header boxes.
QStringList shownInvoice(const Form16& w) {
  QStringList out;
  for (int r = 0; r < ui::rows(w.df); ++r)
    for (int c = 0; c < ui::cols(w.df); ++c) out << ui::textMatrix(w.df, r, c);
  out << w.label11->text() << w.Text22->text() << w.Text1->text() << w.mask->text() << w.Combo1->currentText()
      << w.Text2->text() << w.Combo4->currentText() << QString::number(w.numberLocked());
  return out;
}

}  // namespace

class SalesLinesTest : public QObject {
  Q_OBJECT

 private slots:
  void addStoresTheLine() {
    testsupport::ProgramFolder pf;
    shop();
    Form16 w;
    QVERIFY(show(w));
    w.Combo4->setCurrentIndex(0);
    emit w.Combo4->activated(0);
    w.Check2->click();
    enterLine(w, QStringLiteral("12"), QStringLiteral("2"), QString(), QStringLiteral("4000"));
    w.Command2->click();
    store::Query q(File::Data, QStringLiteral("SELECT fn, pn, qu, m, bazaryab, rkh, mo, ba, ra, unitn, perunitn, da, bn, ad "
                                              "FROM t5 WHERE khph = 2 AND tax = 0"));
    QVERIFY(q.next());
    const QVariantList expected{"1", "Nut", -24, 1000, "Mina", 900, 24000, 4000, 20000, "box", "12", "1403/05/10", "Ali",
                                "Tehran"};
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(q.value(i).toString(), expected[i].toString());
    QCOMPARE(value(QStringLiteral("SELECT mo FROM t5 WHERE tax = 1")).toDouble(), 2160.0);
    QCOMPARE(gridColumn(w.df, 2), (QStringList{"Nut", QStringLiteral("ماليات بر ارزش افزوده")}));
    QCOMPARE(w.label11->text(), QStringLiteral("26,160"));
    QVERIFY(w.linesadded);
    QVERIFY(w.numberLocked());
    {
      Form16 next;  // the flag outlives the window
      QVERIFY(next.linesadded);
    }
    QCOMPARE(w.mask->text(), QStringLiteral("1403/05/10"));
    for (QLineEdit* b : {w.Text3, w.text4, w.Text5}) QCOMPARE(b->text(), QString());
    QCOMPARE(w.Combo2->currentText(), QString());
    QCOMPARE(w.Text16->text(), QStringLiteral("0"));
    QCOMPARE(w.Text17->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), w.Combo2);
    // The stock is now 12: a second box of 12 passes, a third is 12 short.
    enterLine(w, QStringLiteral("Nut"), QStringLiteral("1"));
    w.Command2->click();
    QCOMPARE(salesRows(), 3);
    enterLine(w, QStringLiteral("Nut"), QStringLiteral("1"));
    pf.messages().expect(kStockBefore + QStringLiteral("12") + kStockAfter, ui::mb::Stop, title(43));
    w.Command2->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(salesRows(), 3);
    QCOMPARE(QApplication::focusWidget(), w.Text3);
  }

  // Another copy started an invoice under the number this window shows empty (here after the
  // window deleted its own only line): the first line goes under the next free number, shown in
  // the number box, and the other invoice keeps its own.
  void anotherCopysInvoiceIsNotJoined() {
    testsupport::ProgramFolder pf;
    shop();
    Form16 w;
    QVERIFY(show(w));
    enterLine(w, QStringLiteral("Nut"), QStringLiteral("1"));
    w.Command2->click();
    QVERIFY(ledger::deleteLine(w.rebuildFromBoxes(), value(QStringLiteral("SELECT id FROM t5 WHERE bn = 'Ali'")).toLongLong()).ok());
    w.flxread();
    QCOMPARE(w.Text1->text(), QStringLiteral("1"));
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -12, 1000, 12000, QStringLiteral("Other"));
    // A discount typed as an amount (10 % of the line, which a percent would give too) stays an
    // amount when the line goes under the other number: that is no loading of an invoice.
    w.Check1->click();
    w.Text21->setText(QStringLiteral("1200"));
    for (int line = 0; line < 2; ++line) {
      enterLine(w, QStringLiteral("Nut"), QStringLiteral("1"));
      w.Command2->click();
      QCOMPARE(w.Text1->text(), QStringLiteral("2"));
      QCOMPARE(w.Text21->text(), QStringLiteral("1200"));
      QCOMPARE(w.Text14->text(), QStringLiteral("0"));
    }
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE fn = '2' AND bn = 'Ali' AND off = 0")).toInt(), 2);
    QCOMPARE(value(QStringLiteral("SELECT mo FROM t5 WHERE fn = '2' AND off = 1")).toDouble(), -1200.0);
    QCOMPARE(value(QStringLiteral("SELECT group_concat(bn) FROM t5 WHERE fn = '1'")).toString(), QStringLiteral("Other"));
    QCOMPARE(ui::rows(w.df), 4);
    QVERIFY(w.numberLocked());
  }

  // After an add the window shows the invoice as a reload would: when nothing else was written
  // since the grid was read, from what the add changed; when another connection committed in
  // between, by reading it again: a write elsewhere, or a line under the same saved invoice, which
  // then takes no line of this window's (the store-failed message).
  void addedLineShowsAsReloaded_data() {
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("boxes");         // discount and tax ticked
    QTest::addColumn<QString>("meanwhile");  // committed by another connection before the add
    const QString otherLine = QStringLiteral(
        "INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, bn, khph) VALUES ('1', 'Bolt', -1, 5, 5, 5, 0, '1403/01/01', 'Ali', 2)");
    const QString elsewhere = QStringLiteral("INSERT INTO t1 (co, pn) VALUES (2, 'Reza')");
    QTest::newRow("new invoice") << false << false << QString();
    QTest::newRow("new invoice, discount and tax") << false << true << QString();
    QTest::newRow("saved invoice, discount and tax") << true << true << QString();
    QTest::newRow("saved invoice, another line meanwhile") << true << true << otherLine;
    QTest::newRow("new invoice, a write elsewhere meanwhile") << false << true << elsewhere;
  }
  void addedLineShowsAsReloaded() {
    QFETCH(bool, saved);
    QFETCH(bool, boxes);
    QFETCH(QString, meanwhile);
    testsupport::ProgramFolder pf;
    shop();
    if (saved) {
      addHeader(1, QStringLiteral("Ali"), QStringLiteral("Mina"));
      addSale(QStringLiteral("1"), QStringLiteral("Nut"), -12, 1000, 12000);
    }
    Form16 w;
    QVERIFY(show(w));
    if (saved) {
      w.Text1->setText(QStringLiteral("1"));
      w.Combo4->setCurrentIndex(-1);  // the header's marketer comes back with the add
    }
    if (boxes) {
      w.Check1->click();
      w.Text14->setText(QStringLiteral("10"));
      w.Check2->click();
    }
    for (int line = 0; line < 2; ++line) {
      enterLine(w, QStringLiteral("Nut"), QStringLiteral("1"));
      if (line == 1 && !meanwhile.isEmpty()) exec(meanwhile);
      if (line == 1 && saved && !meanwhile.isEmpty())
        pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
      w.Command2->click();
      const QStringList shown = shownInvoice(w);
      w.flxread();
      QCOMPARE(shown, shownInvoice(w));
    }
    QCOMPARE(ui::rows(w.df) - 1,
             count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE fn = ? AND khph = 2"), {w.Text1->text()}));
    if (saved) QCOMPARE(w.Combo4->currentText(), QStringLiteral("Mina"));
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
  }

  // The stock and the last purchase price the add's checks take are those stored, whatever was
  // written since the window's last add: another connection's purchase (12 more at 1100, above
  // the sale price: the add asks), the window's own deletion of a line, or nothing (the window's
  // adds alone). Nut: 3 boxes of 12 in stock, bought at 900; one box sold first.
  void stockAfterOtherWrites_data() {
    QTest::addColumn<QString>("between");
    QTest::addColumn<int>("boxesLeft");
    QTest::addColumn<double>("lastPrice");
    QTest::newRow("nothing") << QString() << 2 << 900.0;
    QTest::newRow("another connection's purchase") << QStringLiteral("purchase") << 3 << 1100.0;
    QTest::newRow("the line deleted") << QStringLiteral("delete") << 3 << 900.0;
  }
  void stockAfterOtherWrites() {
    QFETCH(QString, between);
    QFETCH(int, boxesLeft);
    QFETCH(double, lastPrice);
    testsupport::ProgramFolder pf;
    shop();
    Form16 w;
    QVERIFY(show(w));
    enterLine(w, QStringLiteral("Nut"), QStringLiteral("1"));
    w.Command2->click();
    QCOMPARE(salesRows(), 1);
    if (between == QLatin1String("purchase")) {
      addPurchase(QStringLiteral("Nut"), 12, 1100, QStringLiteral("1403/01/01"));
      const QString text = kLast + QStringLiteral("1100") + kLastEnd;
      pf.messages().expect(text, ui::mb::StopOkCancel, ui::blanks(55) + kWarning, ui::Answer::Ok);
      pf.messages().expect(text, ui::mb::StopOkCancel, ui::blanks(46) + QStringLiteral("اخطار شماره 2"),
                           ui::Answer::Ok);
    }
    if (between == QLatin1String("delete")) {
      const qint64 id = value(QStringLiteral("SELECT id FROM t5 WHERE khph = 2")).toLongLong();
      QVERIFY(ledger::deleteLine(w.rebuildFromBoxes(), id).ok());
    }
    enterLine(w, QStringLiteral("Nut"), QString::number(boxesLeft));
    w.Command2->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(value(QStringLiteral("SELECT rkh FROM t5 WHERE khph = 2 ORDER BY id DESC LIMIT 1")).toDouble(), lastPrice);
    enterLine(w, QStringLiteral("Nut"), QStringLiteral("1"));
    pf.messages().expect(kStockBefore + QStringLiteral("12") + kStockAfter, ui::mb::Stop, title(43));
    w.Command2->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(value(QStringLiteral("SELECT TOTAL(qu) FROM t5 WHERE pn = 'Nut'")).toDouble(), 0.0);
  }

  // The stock the add checks is the ledger's: the sum of qu over every row of the goods, whatever
  // its kind, discount and tax rows with pieces included (as another tool may write them), also
  // after the window's own add deleted such a row of its invoice with its discount and tax rows.
  // Bolt: 30 bought, 4 sold, and rows holding 2, 3, -1, none and (of invoice 1) 5 pieces: 35.
  void stockCountsEveryRowOfTheGoods() {
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"));
    addGoods(13, QStringLiteral("Bolt"), 1, 1000);
    addPurchase(QStringLiteral("Bolt"), 30, 900);
    addSale(QStringLiteral("5"), QStringLiteral("Bolt"), -4, 1000, 4000);
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, ra, bn, khph) VALUES ('paid', 'Bolt', 2, -10, 'Ali', 3)"));
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, sn, khph, off) VALUES ('1', 'Bolt', 3, 0, 0, 'S', 1, 1)"));
    exec(QStringLiteral(
        "INSERT INTO t5 (fn, pn, qu, m, mo, bn, khph, tax) VALUES ('5', 'Bolt', -1, 0, 0, 'Ali', 2, 1)"));
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, m, mo, bn, khph) VALUES ('5', 'Bolt', 0, 0, 'Ali', 2)"));
    addHeader(1);
    addSale(QStringLiteral("1"), QStringLiteral("Washer"), -1, 100, 100);
    exec(QStringLiteral(
        "INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, bn, khph, off) VALUES ('1', 'Bolt', 5, 0, 0, 0, 0, 'Ali', 2, 1)"));
    Form16 w;
    QVERIFY(show(w));
    typeInto(w.Text1, QStringLiteral("1"));
    QCOMPARE(w.Combo1->currentText(), QStringLiteral("Ali"));
    // Pieces asked, the stock then by the ledger's rule, and the shortfall refused (0: added).
    const QList<std::tuple<int, double, int>> steps{{36, 35, 1}, {10, 35, 0}, {21, 20, 1}, {20, 20, 0}, {1, 0, 1}};
    for (const auto& [pieces, stock, shortfall] : steps) {
      QCOMPARE(ledger::stockOf(QStringLiteral("Bolt")).value_or(-1), stock);
      const int before = salesRows();
      enterLine(w, QStringLiteral("Bolt"), QString::number(pieces));
      if (shortfall)
        pf.messages().expect(kStockBefore + QString::number(shortfall) + kStockAfter, ui::mb::Stop, title(43));
      w.Command2->click();
      QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
      QCOMPARE(salesRows() - before, shortfall ? 0 : 1);
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE fn = '1' AND khph = 2 AND off = 1 AND qu <> 0")), 0);
  }

  void addRefusals_data() {
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    const QString msg = QStringLiteral("پيام");
    QTest::newRow("invalid date") << "Ali" << "Nut" << "1" << "" << "1403/12/31" << QStringLiteral("تاريخ را بصورت صحيح وارد نماييد")
                                  << 0 << msg << "mask";
    QTest::newRow("no buyer") << "" << "Nut" << "1" << "" << "" << QStringLiteral("لطفامشخصات فروشنده را وارد نماييد") << 16
                              << title(24) << "Combo1";
    QTest::newRow("no goods") << "Ali" << "" << "1" << "" << "" << QStringLiteral("نام کالا را وارد نماييد") << 16 << title(16)
                              << "Combo2";
    QTest::newRow("quantity 0") << "Ali" << "Nut" << "0" << "" << "" << QStringLiteral("مقدار كالا را وارد نماييد") << 16
                                << title(18) << "Text3";
    QTest::newRow("quantity 1/2") << "Ali" << "Nut" << "1/2" << "" << "" << QStringLiteral("مقدار كالا را وارد نماييد") << 16
                                  << title(18) << "Text3";
    QTest::newRow("price 0") << "Ali" << "Nut" << "1" << "0" << "" << QStringLiteral("نرخ كالا را وارد نماييد") << 16
                             << title(27) << "text4";
    QTest::newRow("short by 3") << "Ali" << "Nut" << "3.25" << "" << "" << kStockBefore + "3" + kStockAfter << 16 << title(43)
                                << "Text3";
    QTest::newRow("16 digits") << "Ali" << "Nut" << "1" << "1234567890123456" << "" << QStringLiteral("عدد را بصورت صحيح وارد کنيد")
                               << 0 << msg << "text4";
  }
  void addRefusals() {
    QFETCH(QString, buyer);
    QFETCH(QString, goods);
    QFETCH(QString, units);
    QFETCH(QString, price);
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    testsupport::ProgramFolder pf;
    shop();
    Form16 w;
    QVERIFY(show(w));
    w.Combo1->setEditText(buyer);
    w.Combo2->setEditText(goods);
    w.Text3->setText(units);
    if (!price.isEmpty()) w.text4->setText(price);
    if (!date.isEmpty()) w.mask->setText(date);
    pf.messages().expect(message, kind, title);
    w.Command2->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(salesRows(), 0);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
  }

  // The goods deleted while its text stood in the box: the add refuses it as an empty goods text.
  void goodsGoneIsRefused() {
    testsupport::ProgramFolder pf;
    shop();
    addGoods(13, QStringLiteral("Bolt"), 1, 10);
    Form16 w;
    QVERIFY(show(w));
    enterLine(w, QStringLiteral("Bolt"), QStringLiteral("1"));
    exec(QStringLiteral("DELETE FROM t3 WHERE pn = 'Bolt'"));
    w.activateNow();
    QCOMPARE(w.Combo2->currentText(), QStringLiteral("Bolt"));
    pf.messages().expect(QStringLiteral("نام کالا را وارد نماييد"), ui::mb::Stop, title(16));
    w.Command2->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(salesRows(), 0);
  }

  void priceWarnings_data() {
    QTest::addColumn<QVariantList>("purchases");  // date, price pairs in table order
    QTest::addColumn<QString>("price");
    QTest::addColumn<QStringList>("answers");     // "ok" / "cancel", one per expected box
    QTest::addColumn<QString>("which");           // "last", "highest" or ""
    QTest::addColumn<bool>("added");
    QTest::newRow("no purchase") << QVariantList{} << "1" << QStringList{} << "" << true;
    QTest::newRow("equal to last") << QVariantList{"1402/01/01", 900} << "900" << QStringList{} << "" << true;
    QTest::newRow("below last, two OKs") << QVariantList{"1401/01/01", 1200, "1402/01/01", 900} << "800"
                                         << QStringList{"ok", "ok"} << "last" << true;
    QTest::newRow("below last, cancel first") << QVariantList{"1402/01/01", 900} << "800" << QStringList{"cancel"}
                                              << "last" << false;
    QTest::newRow("below last, cancel second") << QVariantList{"1402/01/01", 900} << "800" << QStringList{"ok", "cancel"}
                                               << "last" << false;
    QTest::newRow("below highest only") << QVariantList{"1401/01/01", 1200, "1402/01/01", 900} << "1000"
                                        << QStringList{"ok", "ok"} << "highest" << true;
    QTest::newRow("below highest, cancel") << QVariantList{"1401/01/01", 1200, "1402/01/01", 900} << "1000"
                                           << QStringList{"ok", "cancel"} << "highest" << false;
    QTest::newRow("same date: the later row") << QVariantList{"1402/01/01", 700, "1402/01/01", 950} << "900"
                                              << QStringList{"ok", "ok"} << "last" << true;
    QTest::newRow("before 1380: highest only") << QVariantList{"1379/01/01", 950} << "900" << QStringList{"ok", "ok"}
                                               << "highest" << true;
  }
  void priceWarnings() {
    QFETCH(QVariantList, purchases);
    QFETCH(QString, price);
    QFETCH(QStringList, answers);
    QFETCH(QString, which);
    QFETCH(bool, added);
    testsupport::ProgramFolder pf;
    addPerson(1, QStringLiteral("Ali"), QStringLiteral("Tehran"));
    addGoods(12, QStringLiteral("Nut"), 1, 1000);
    addPurchase(QStringLiteral("Nut"), 100, 1, QStringLiteral("1300/01/01"));
    double last = 0, highest = 1;
    for (int i = 0; i < purchases.size(); i += 2) {
      addPurchase(QStringLiteral("Nut"), 1, purchases[i + 1].toDouble(), purchases[i].toString());
      highest = std::max(highest, purchases[i + 1].toDouble());
      if (purchases[i].toString() >= QLatin1String("1380/01/01")) last = purchases[i + 1].toDouble();
    }
    Form16 w;
    QVERIFY(show(w));
    enterLine(w, QStringLiteral("Nut"), QStringLiteral("1"), price);
    const QString text = which == QLatin1String("last") ? kLast + base::plainNumber(last) + kLastEnd
                                                         : kHighest + base::plainNumber(highest) + kHighestEnd;
    const QStringList titles{ui::blanks(55) + kWarning, which == QLatin1String("last")
                                                            ? ui::blanks(46) + QStringLiteral("اخطار شماره 2")
                                                            : ui::blanks(55) + QStringLiteral("اخطارشماره 2")};
    for (int i = 0; i < answers.size(); ++i)
      pf.messages().expect(text, ui::mb::StopOkCancel, titles[i],
                           answers[i] == QLatin1String("ok") ? ui::Answer::Ok : ui::Answer::Cancel);
    w.Command2->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(salesRows(), added ? 1 : 0);
    if (added) {
      QCOMPARE(value(QStringLiteral("SELECT rkh FROM t5 WHERE khph = 2")).toDouble(), last);
      QCOMPARE(value(QStringLiteral("SELECT bazaryab = '' FROM t5 WHERE khph = 2")).toInt(), 1);  // no marketer
    }
    if (!added) QCOMPARE(QApplication::focusWidget(), w.text4);
  }

  void refusedWriteLeavesTheWindow() {
    testsupport::ProgramFolder pf;
    shop();
    exec(QStringLiteral("CREATE TRIGGER refuse_tax BEFORE INSERT ON t5 WHEN NEW.tax = 1 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    Form16 w;
    QVERIFY(show(w));
    w.linesadded = false;
    w.Check2->click();
    enterLine(w, QStringLiteral("Nut"), QStringLiteral("1"));
    pf.messages().expect(ui::kStoreFailedText, ui::mb::Stop, kWarning);
    w.Command2->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(salesRows(), 0);
    QVERIFY(!w.linesadded);
    QCOMPARE(w.Text3->text(), QStringLiteral("1"));
  }

  // The discount and tax boxes.
  void discountAndTaxBoxes() {
    testsupport::ProgramFolder pf;
    Form16 w;
    QVERIFY(show(w));
    QVERIFY(!w.Text14->isEnabled());
    w.Check1->click();
    QVERIFY(w.Text14->isEnabled() && w.Text21->isEnabled());
    w.Text21->setText(QStringLiteral("200"));
    typeInto(w.Text14, QStringLiteral("5"));
    QCOMPARE(w.Text14->text(), QStringLiteral("5"));
    QCOMPARE(w.Text21->text(), QStringLiteral("0"));
    w.Text14->setText(QStringLiteral("101"));
    focusBox(w.Text3);
    QCOMPARE(w.Text14->text(), QStringLiteral("0"));
    focusBox(w.Text14);
    w.Text14->setText(QStringLiteral("100"));
    focusBox(w.Text21);
    QCOMPARE(w.Text14->text(), QStringLiteral("100"));
    w.Text21->setText(QStringLiteral("1"));  // above the total 0
    pf.messages().expect(kW5, ui::mb::Ok, QString());
    focusBox(w.Text14);
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(w.Text21->text(), QStringLiteral("0"));
    QCOMPARE(w.Text14->text(), QStringLiteral("100"));  // a program write does not clear the other box
    w.Check1->click();
    QCOMPARE(w.Text14->text(), QStringLiteral("0"));
    QVERIFY(!w.Text21->isEnabled());
    w.Check2->click();
    w.Text15->setText(QStringLiteral("7"));
    w.Check2->click();
    QVERIFY(!w.Text15->isEnabled());
    QCOMPARE(w.Text15->text(), QStringLiteral("7"));
    QCOMPARE(w.Text15->maxLength(), 2);
    QCOMPARE(w.Text14->maxLength(), 6);
    // The tax percent takes no decimal point, not even the keypad's.
    w.Check2->click();
    focusBox(w.Text15);
    for (Qt::Key key : {Qt::Key_1, Qt::Key_Period, Qt::Key_5}) QTest::keyClick(w.Text15, key, Qt::KeypadModifier);
    QCOMPARE(w.Text15->text(), QStringLiteral("15"));
  }

  void editAndDeleteLines() {
    testsupport::ProgramFolder pf;
    shop();
    addGoods(13, QStringLiteral("Bolt"), 1, 50, QStringLiteral("bag"));
    addPurchase(QStringLiteral("Bolt"), 10, 1);
    addHeader(1);
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -20, 100, 2000, QStringLiteral("Ali"), 1500);
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, bn, khph, tax) VALUES ('1', 'ماليات بر ارزش افزوده', 0, 0, 180, 0, 180, 'Ali', 2, 1)"));
    Form16 w;
    QVERIFY(show(w));
    w.Text1->setText(QStringLiteral("1"));
    QVERIFY(w.Check2->isChecked());  // the loaded invoice's tax: 9 % of 2000, on credit
    QCOMPARE(w.Text15->text(), QStringLiteral("9"));
    QVERIFY(w.Option2->isChecked());
    // The tax row is no line of the strip.
    clickGridRow(w.df, 2);
    QCOMPARE(w.Text11->text(), QString());
    QCOMPARE(w.Combo3->currentIndex(), -1);
    pf.messages().expect(kSelect, ui::mb::Stop, title(21));
    w.Command6->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    // The goods line loads its own price and amount.
    clickGridRow(w.df, 1);
    QCOMPARE(w.Combo3->currentText(), QStringLiteral("Nut"));
    QCOMPARE(w.Text6->text(), QStringLiteral("20"));
    QCOMPARE(w.Text7->text(), QStringLiteral("100"));
    QCOMPARE(w.Text8->text(), QStringLiteral("2000"));
    QCOMPARE(w.Text19->text(), QStringLiteral("box"));
    QVERIFY(!w.Text11->text().isEmpty());
    // Pieces 0 is refused; of the stock 16 and the line's own 20 pieces, 37 are one too many.
    w.Text6->setText(QStringLiteral("0"));
    pf.messages().expect(kIncomplete, ui::mb::Stop, title(19));
    w.Command6->click();
    w.Text6->setText(QStringLiteral("37"));
    pf.messages().expect(kSaveQ, ui::mb::InfoOkCancel, title(19));
    pf.messages().expect(kStockBefore + QStringLiteral("1") + kStockAfter, ui::mb::Stop, title(43));
    w.Command6->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(w.Text6->text(), QStringLiteral("37"));
    // Another goods: the old pieces do not count there; 10 of Bolt pass.
    const int bolt = w.Combo3->findText(QStringLiteral("Bolt"));
    w.Combo3->setCurrentIndex(bolt);
    emit w.Combo3->activated(bolt);
    QCOMPARE(w.Text7->text(), QStringLiteral("50"));
    w.Text6->setText(QStringLiteral("10"));
    pf.messages().expect(kSaveQ, ui::mb::InfoOkCancel, title(19));
    w.Command6->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    store::Query q(File::Data, QStringLiteral("SELECT pn, qu, unitn, m, mo, ba, ra FROM t5 WHERE khph = 2 AND tax = 0"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Bolt"));
    QCOMPARE(q.value(1).toDouble(), -10.0);
    QCOMPARE(q.value(2).toString(), QStringLiteral("bag"));
    QCOMPARE(q.value(4).toDouble(), 500.0);
    QCOMPARE(q.value(5).toDouble(), 500.0);
    QCOMPARE(q.value(6).toDouble(), 0.0);
    QCOMPARE(w.Text11->text(), QString());
    QCOMPARE(w.label11->text(), QStringLiteral("545"));  // 500 and the tax row rebuilt: 45
    // Delete the last line: no discount or tax row stays, the total is empty.
    clickGridRow(w.df, 1);
    pf.messages().expect(kDeleteQ, ui::mb::InfoOkCancel, title(19), ui::Answer::Cancel);
    w.Command7->click();
    QCOMPARE(salesRows(), 2);
    QCOMPARE(w.Text11->text(), QString());
    clickGridRow(w.df, 1);
    pf.messages().expect(kDeleteQ, ui::mb::InfoOkCancel, title(19));
    w.Command7->click();
    QVERIFY2(pf.messages().allShown(), qPrintable(pf.messages().pending()));
    QCOMPARE(salesRows(), 0);
    QCOMPARE(ui::rows(w.df), 1);
    QCOMPARE(w.label11->text(), QString());
    QCOMPARE(w.Text22->text(), QStringLiteral("0"));
  }

  // A keyboard move onto a line runs the row-change loading, which keeps no line of 0 pieces.
  void rowChangeLoading() {
    testsupport::ProgramFolder pf;
    shop();
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), -2, 100, 200);
    addSale(QStringLiteral("1"), QStringLiteral("Nut"), 0, 100, 0);
    Form16 w;
    QVERIFY(show(w));
    w.Text1->setText(QStringLiteral("1"));
    w.df->setCurrentIndex(w.df->model()->index(0, 2));
    QCOMPARE(w.Text6->text(), QStringLiteral("2"));
    QVERIFY(!w.Text11->text().isEmpty());
    w.df->setCurrentIndex(w.df->model()->index(1, 2));
    QCOMPARE(w.Text11->text(), QString());
    QCOMPARE(w.Combo3->currentIndex(), -1);
  }
};

SHOP_TEST_MAIN(SalesLinesTest)
#include "tst_sales_lines.moc"

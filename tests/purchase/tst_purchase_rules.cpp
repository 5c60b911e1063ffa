// The purchase side of the invoice writes, without a window: the discount and tax rows on kind 1
// with the purchase signs, a changed line keeping its unit, and the save over t4.
#include <QtTest>

#include "ledger/invoice_writes.h"
#include "store/query.h"
#include "support/data.h"
#include "support/fixture.h"
#include "support/test_main.h"

using namespace ledger;
using store::File;

namespace {

using testsupport::exec;
using testsupport::value;

// A goods line of purchase invoice "1" from seller "S".
void purchaseLine(double mo, double ba, const QString& fn = QStringLiteral("1"), const QString& unit = QStringLiteral("box")) {
  exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, unitn, perunitn, da, sn, ad, khph) "
                      "VALUES (?, 'g', 1, ?, ?, ?, ?, ?, '12', '1403/01/01', 'S', 'stored', 1)"),
       {fn, mo, mo, ba, -(mo - ba), unit});
}

Rebuild purchase() {
  Rebuild r;
  r.headers = Headers::Purchases;
  r.number = QStringLiteral("1");
  r.date = QStringLiteral("1403/05/10");
  r.party = QStringLiteral("S2");
  r.address = QStringLiteral("window");
  r.discountPercent = QStringLiteral("0");
  r.discountAmount = QStringLiteral("0");
  r.taxPercent = QStringLiteral("9");
  return r;
}

// mo, ba, ra of the invoice's discount or tax row; empty when there is none.
QVariantList derived(const QString& flag, int kind = 1) {
  store::Query q(File::Data, QStringLiteral("SELECT mo, ba, ra FROM t5 WHERE fn = '1' AND khph = ? AND %1 = 1").arg(flag),
                 {kind});
  if (!q.next()) return {};
  return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
}

}  // namespace

class PurchaseRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void rebuild_data() {
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<bool>("discount");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("tax");
    QTest::addColumn<bool>("cash");
    QTest::addColumn<QVariantList>("discountRow");
    QTest::addColumn<QVariantList>("taxRow");
    const QVariantList none;
    QTest::newRow("15 %, 9 %, cash") << QList<double>{100, 50} << true << "15" << "0" << true << true
                                     << QVariantList{-22.0, -22.0, 0.0} << QVariantList{11.0, 11.0, 0.0};
    QTest::newRow("15 %, 9 %, credit") << QList<double>{100, 50} << true << "15" << "0" << true << false
                                       << QVariantList{-22.0, 0.0, 22.0} << QVariantList{11.0, 0.0, -11.0};
    QTest::newRow("amount 30, credit") << QList<double>{100, 50} << true << "0" << "30" << true << false
                                       << QVariantList{-30.0, 0.0, 30.0} << QVariantList{11.0, 0.0, -11.0};
    QTest::newRow("tax only, 22.5 to even") << QList<double>{250} << false << "0" << "0" << true << false << none
                                            << QVariantList{22.0, 0.0, -22.0};
    QTest::newRow("both zero") << QList<double>{100} << true << "0" << "0" << false << true
                               << QVariantList{0.0, 0.0, 0.0} << none;
    QTest::newRow("amount above the subtotal") << QList<double>{100} << true << "0" << "109" << true << true
                                               << QVariantList{-100.0, -100.0, 0.0} << QVariantList{0.0, 0.0, 0.0};
    QTest::newRow("neither box") << QList<double>{100} << false << "15" << "0" << false << true << none << none;
  }
  void rebuild() {
    QFETCH(QList<double>, amounts);
    QFETCH(bool, discount);
    QFETCH(QString, percent);
    QFETCH(QString, amount);
    QFETCH(bool, tax);
    QFETCH(bool, cash);
    QFETCH(QVariantList, discountRow);
    QFETCH(QVariantList, taxRow);
    testsupport::ProgramFolder pf;
    for (double mo : amounts) purchaseLine(mo, mo);
    // A sales invoice of the same number keeps its rows.
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, ba, ra, bn, khph) VALUES ('1', 'g', -1, 70, 70, 0, 'B', 2)"));
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, mo, ba, ra, khph, off) VALUES ('1', 'x', -7, -7, -7, 2, 1)"));
    Rebuild r = purchase();
    r.discount = discount;
    r.discountPercent = percent;
    r.discountAmount = amount;
    r.tax = tax;
    r.cash = cash;
    QVERIFY(clearDiscountAndTax(r.number, kind::Purchase));
    QVERIFY(rebuildDiscountAndTax(r));
    QCOMPARE(derived(QStringLiteral("off")), discountRow);
    QCOMPARE(derived(QStringLiteral("tax")), taxRow);
    QCOMPARE(derived(QStringLiteral("off"), kind::Sale), (QVariantList{-7.0, -7.0, -7.0}));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2")).toInt(), 2);
    // The seller goes into sn; nothing into bn, rkh, unitn, perunitn or bazaryab.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 1 AND (off = 1 OR tax = 1) AND (sn IS NOT 'S2' "
                                  "OR bn IS NOT NULL OR rkh IS NOT NULL OR unitn IS NOT NULL OR perunitn IS NOT NULL "
                                  "OR bazaryab IS NOT NULL)"))
                 .toInt(),
             0);
  }

  // A cash purchase with a discount leaves the seller's balance where its goods lines put it.
  void cashDiscountLeavesTheBalance() {
    testsupport::ProgramFolder pf;
    purchaseLine(100, 40);
    Rebuild r = purchase();
    r.party = QStringLiteral("S");
    r.discount = true;
    r.discountPercent = QStringLiteral("10");
    QVERIFY(rebuildDiscountAndTax(r));
    QCOMPARE(balanceOf(QStringLiteral("S")), std::optional<double>(-60));
  }

  // A changed purchase line keeps its unit and pieces per unit; its pieces stay positive, and an
  // amount above the stored cash part goes on credit, negative.
  void changeLine_data() {
    QTest::addColumn<double>("storedCash");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("ba");
    QTest::addColumn<double>("ra");
    QTest::newRow("at most the cash part") << 100.0 << 80.0 << 80.0 << 0.0;
    QTest::newRow("equal to it") << 100.0 << 100.0 << 100.0 << 0.0;
    QTest::newRow("above it") << 100.0 << 130.0 << 100.0 << -30.0;
  }
  void changeLine() {
    QFETCH(double, storedCash);
    QFETCH(double, amount);
    QFETCH(double, ba);
    QFETCH(double, ra);
    testsupport::ProgramFolder pf;
    purchaseLine(storedCash, storedCash);
    const qint64 id = value(QStringLiteral("SELECT id FROM t5")).toLongLong();
    ChangedLine c;
    c.invoice = purchase();
    c.id = id;
    c.goods = QStringLiteral("h");
    c.pieces = 2;
    c.m = amount / 2;
    c.mo = amount;
    c.keepUnit = true;
    QVERIFY(ledger::changeLine(c).ok());
    store::Query q(File::Data, QStringLiteral("SELECT pn, qu, mo, ba, ra, unitn, perunitn, sn FROM t5 WHERE id = ?"), {id});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("h"));
    QCOMPARE(q.value(1).toDouble(), 2.0);
    QCOMPARE(q.value(2).toDouble(), amount);
    QCOMPARE(q.value(3).toDouble(), ba);
    QCOMPARE(q.value(4).toDouble(), ra);
    QCOMPARE(q.value(5).toString(), QStringLiteral("box"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("12"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("S"));
  }

  // The save over t4: the flags only at the first save, never a marketer; a later save rewrites
  // the three fields on the header and on every kind-1 row of the number, not on kind 2.
  void save() {
    testsupport::ProgramFolder pf;
    purchaseLine(100, 100);
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, ba, ra, bn, da, khph) VALUES ('1', 'g', -1, 5, 5, 0, 'B', 'x', 2)"));
    SavedInvoice s;
    s.invoice = purchase();
    s.offch = true;
    QCOMPARE(ledger::saveInvoice(s), SaveOutcome::Added);
    store::Query h(File::Data, QStringLiteral("SELECT fn, da, sn, ad, offch, taxch FROM t4"));
    QVERIFY(h.next());
    QCOMPARE(h.value(0).toInt(), 1);
    QCOMPARE(h.value(2).toString(), QStringLiteral("S2"));
    QCOMPARE(h.value(4).toInt(), 1);
    QCOMPARE(h.value(5).toInt(), 0);
    QVERIFY(!h.next());
    s.invoice.date = QStringLiteral("1403/06/01");
    s.invoice.party = QStringLiteral("S3");
    s.invoice.address = QStringLiteral("new");
    s.offch = false;
    s.taxch = true;
    QCOMPARE(ledger::saveInvoice(s), SaveOutcome::Updated);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t4")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT da || sn || ad || offch || IFNULL(taxch, 0) FROM t4")).toString(),
             QStringLiteral("1403/06/01S3new10"));
    QCOMPARE(value(QStringLiteral("SELECT da || sn || ad FROM t5 WHERE khph = 1")).toString(),
             QStringLiteral("1403/06/01S3new"));
    QCOMPARE(value(QStringLiteral("SELECT da || bn FROM t5 WHERE khph = 2")).toString(), QStringLiteral("xB"));
    s.invoice.number = QStringLiteral("007");
    QCOMPARE(ledger::saveInvoice(s), SaveOutcome::BadNumber);
  }
};

SHOP_TEST_MAIN(PurchaseRulesTest)
#include "tst_purchase_rules.moc"

// The invoice writes over the ledger: the discount and tax rows, adding, changing and deleting a
// line, the last and highest purchase prices, saving and deleting an invoice and the close purge;
// each all or nothing.
#include <QRandomGenerator>
#include <QtTest>
#include <limits>

#include "base/numbers.h"
#include "ledger/invoice_writes.h"
#include "session/date_service.h"
#include "store/connection.h"
#include "store/number_marks.h"
#include "store/query.h"
#include "store/temp_files.h"
#include "support/data.h"
#include "support/fixture.h"
#include "support/worker.h"

using namespace ledger;
using store::File;

namespace {

using testsupport::exec;
using testsupport::value;

// A goods line of sales invoice "1" (or another number) for buyer "B".
void saleLine(const QString& goods, double qu, double mo, double ba, double ra, const QString& fn = QStringLiteral("1"),
              const QString& buyer = QStringLiteral("B")) {
  // The row fixes price m at 1, cost rkh at 7, pieces per unit "12", date 1403/01/01, address
  // "addr" and kind khph 2. changeLine expects the cost and pieces per unit to survive a change.
  // rebuildAfterChangeTakesStoredDetails expects this date and buyer on the rebuilt tax row.
  exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, rkh, perunitn, da, bn, ad, khph) "
                      "VALUES (?, ?, ?, 1, ?, ?, ?, 7, '12', '1403/01/01', ?, 'addr', 2)"),
       {fn, goods, qu, mo, ba, ra, buyer});
}

// A purchase row (khph 1, seller "S") of invoice "1" whose mo, ba and ra are zero, so it adds
// stock and a purchase price but no money to any sales total.
void purchaseLine(const QString& goods, double qu, double m, const QString& da) {
  exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, sn, khph) VALUES ('1', ?, ?, ?, 0, 0, 0, ?, 'S', 1)"),
       {goods, qu, m, da});
}

// The purchase prices as the walk over the goods' purchase rows in table order: a row counts as
// the last purchase when its date compares on or after the last one counted (from 1380/01/01).
PurchasePrices walkPurchasePrices(const QString& goods) {
  const session::DateService dates;
  PurchasePrices p;
  // Rows are read in id order and filtered here rather than in SQL, so the walk meets ties in the
  // order they were inserted, as the "tie: the later row" case needs.
  store::Query q(File::Data, QStringLiteral("SELECT pn, khph, da, m FROM t5 ORDER BY id"));
  while (q.next()) {
    // Rows with a null goods name, another goods or another kind are skipped before their date or
    // price is read, so odd values there cannot sway the result.
    if (q.value(0).isNull() || q.value(0).toString() != goods || q.value(1).toInt() != kind::Purchase) continue;
    const QString da = q.value(2).toString();
    // The price is kept to four decimals: 1.23456 times 10000 is 12345.6, rounded 12346, giving
    // 1.2346; 0.00004 gives 0.4, rounded 0, so that row's price counts as 0.
    const double m = std::round(lenientValue(q.value(3)) * 10000.0) / 10000.0;
    // With >= an equal date replaces the price counted before, so of two purchases on 1402/01/01
    // at 90 and then 80 the walk ends on 80.
    if (dates.CompareDates(da, p.lastDate) >= 0) {
      p.lastDate = da;
      p.last = m;
    }
    // The highest price takes every purchase row whatever its date, which is why a purchase on
    // 1379/12/29 at 70 gives highest 70 but last 0.
    if (m > p.highest) p.highest = m;
  }
  return p;
}

// The window's state for sales invoice "1". Its date 1403/05/10 differs from the 1403/01/01 that
// saleLine stores, so a case can tell whether a write took the window's date or the stored one.
// Tax percent is 9 and both discount boxes read zero.
Rebuild sales(const QString& number = QStringLiteral("1")) {
  Rebuild r;
  r.number = number;
  r.date = QStringLiteral("1403/05/10");
  r.party = QStringLiteral("B");
  r.address = QStringLiteral("addr");
  r.discountPercent = QStringLiteral("0");
  r.discountAmount = QStringLiteral("0");
  r.taxPercent = QStringLiteral("9");
  return r;
}

// Raw values rather than doubles, so an absent row stays distinguishable: all three stay null when
// derived finds no row.
struct Derived {
  QVariant mo, ba, ra;
};
Derived derived(const QString& flag, const QString& number = QStringLiteral("1")) {
  // The flag is spliced in as a column name, "off" or "tax". Only sales rows (khph 2) of the given
  // number match, and the first row the query yields is taken.
  store::Query q(File::Data, QStringLiteral("SELECT mo, ba, ra FROM t5 WHERE fn = ? AND khph = 2 AND %1 = 1").arg(flag),
                 {number});
  if (!q.next()) return {};
  return {q.value(0), q.value(1), q.value(2)};
}

// This copy, and beside it maybe another running copy, whose marks say the numbers it works on.
struct Copies {
  // The other copy exists only when asked for, while mine is built for every Copies. otherMarks is
  // what the cases use to take numbers as the other copy.
  explicit Copies(bool otherRuns) {
    if (otherRuns) other.emplace();
  }
  const store::RunningCopy mine;
  std::optional<store::RunningCopy> other;
  store::NumberMarks otherMarks;
};

// A sales line of goods "mine" under the window's number 1, shown without a header.
NewLine lineShownWithoutHeader() {
  NewLine add;
  add.invoice = sales();
  add.goods = QStringLiteral("mine");
  // A sale takes a negative quantity. With tax on at 9 %, this line's 500 alone gives a tax row of
  // 45; joined with a leftover of 100, the 600 gives 54, the two values lineTakesAFreeNumber
  // expects.
  add.qu = -1;
  add.mo = 500.0;
  // An empty list, not an absent one: the window showed the number without a header but showed no
  // rows. writesCheckWhatIsShown resets it and passes a read invoice instead.
  add.shownWithoutHeader = QList<qint64>{};
  return add;
}

// Counts rows of every kind in t5, derived discount and tax rows included.
int rowCount() { return value(QStringLiteral("SELECT COUNT(*) FROM t5")).toInt(); }

using testsupport::ledgerImage;

// A row with the type and text of every field, to tell rows apart exactly.
QString rowImage(const Row& r) {
  QStringList cells{QString::number(r.id)};
  // Each cell is the type name followed by the text. A value that prints the same but is held as
  // another type, such as an integer 2 and a real 2.0, therefore gives a different image.
  for (const QVariant& v : {r.fn, r.pn, r.qu, r.m, r.mo, r.ba, r.ra, r.rkh, r.unitn, r.perunitn, r.bazaryab, r.da, r.bn,
                            r.sn, r.ad, r.khph, r.off, r.tax})
    cells << QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName()), v.toString());
  return cells.join(u'|');
}

QStringList rowImages(const QList<Row>& rows) {
  // The images keep the order of the rows, so comparing two lists of images also compares row
  // order.
  QStringList out;
  for (const Row& r : rows) out << rowImage(r);
  return out;
}

}  // namespace

class InvoiceWritesTest : public QObject {
  Q_OBJECT

 private slots:
  // Rounding is half to even: 22.5 goes down to 22, 23.5 up to 24, and -22.5 to -22. 11.475 is no
  // tie and goes to 11. The last row computes 0.15 * 150 in binary floating point, which need not
  // equal 22.5 exactly, and still expects 22.
  void rounding_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("rounded");
    QTest::newRow("22.5") << 22.5 << 22.0;
    QTest::newRow("23.5") << 23.5 << 24.0;
    QTest::newRow("-22.5") << -22.5 << -22.0;
    QTest::newRow("11.475") << 11.475 << 11.0;
    QTest::newRow("13.5") << 13.5 << 14.0;
    QTest::newRow("noise at a tie") << 0.15 * 150 << 22.0;
  }
  void rounding() {
    QFETCH(double, x);
    QFETCH(double, rounded);
    QCOMPARE(roundHalfEven(x), rounded);
  }

  void rebuild_data() {
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<bool>("discount");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("tax");
    QTest::addColumn<bool>("cash");
    QTest::addColumn<QVariantList>("discountRow");  // mo, ba, ra; empty: no row
    QTest::addColumn<QVariantList>("taxRow");
    const QVariantList none;
    // Goods of 100 + 50 = 150; 15 % is 22.5, rounded half to even to 22, so the discount row is
    // -22. Tax is 9 % of 150 - 22 = 128, that is 11.52, giving 11. Paid in cash, the discount puts
    // -22 in all three cells and the tax puts 11 in mo and ba with ra 0.
    QTest::newRow("both, cash") << QList<double>{100, 50} << true << "15" << "0" << true << true
                                << QVariantList{-22.0, -22.0, -22.0} << QVariantList{11.0, 11.0, 0.0};
    // On credit the cash cell ba is 0. The discount row keeps -22 in mo and ra, and the tax of 11
    // moves to ra.
    QTest::newRow("both, credit") << QList<double>{100, 50} << true << "15" << "0" << true << false
                                  << QVariantList{-22.0, 0.0, -22.0} << QVariantList{11.0, 0.0, 11.0};
    // 1 % of 250 is 2.5, rounded to the even 2; 1 % of 350 is 3.5, rounded to the even 4.
    QTest::newRow("percent 1 of 250") << QList<double>{250} << true << "1" << "0" << false << true
                                      << QVariantList{-2.0, -2.0, -2.0} << none;
    QTest::newRow("percent 1 of 350") << QList<double>{350} << true << "1" << "0" << false << true
                                      << QVariantList{-4.0, -4.0, -4.0} << none;
    // With the discount box off, its percent and amount are ignored. Tax is 9 % of the whole 150,
    // that is 13.5, rounded to 14. On 250 it is 22.5, rounded to 22, and on credit it goes to ra.
    QTest::newRow("tax only, base 150") << QList<double>{150} << false << "15" << "30" << true << true << none
                                        << QVariantList{14.0, 14.0, 0.0};
    QTest::newRow("tax only, base 250") << QList<double>{250} << false << "0" << "0" << true << false << none
                                        << QVariantList{22.0, 0.0, 22.0};
    // An amount of 30 with percent 0 gives a discount of -30. Tax is 9 % of 120, that is 10.8,
    // rounded to 11.
    QTest::newRow("amount 30") << QList<double>{100, 50} << true << "0" << "30" << true << true
                               << QVariantList{-30.0, -30.0, -30.0} << QVariantList{11.0, 11.0, 0.0};
    // A ticked discount of zero still writes its row, all zeros.
    QTest::newRow("both zero") << QList<double>{100} << true << "0" << "0" << false << true
                               << QVariantList{0.0, 0.0, 0.0} << none;
    // An amount of 109 on goods of 100 is capped at 100. That leaves a base of 0, so the tax row
    // is written with zeros.
    QTest::newRow("amount capped at the subtotal") << QList<double>{100} << true << "0" << "109" << true << true
                                                   << QVariantList{-100.0, -100.0, -100.0} << QVariantList{0.0, 0.0, 0.0};
    // Neither box ticked writes no row, and an invoice with no goods line gets no derived row even
    // with both boxes ticked.
    QTest::newRow("neither") << QList<double>{100} << false << "15" << "0" << false << true << none << none;
    QTest::newRow("no line") << QList<double>{} << true << "15" << "0" << true << true << none << none;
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
    // Each goods line is a cash sale: quantity -1, ba equal to mo, and ra 0.
    for (double mo : amounts) saleLine(QStringLiteral("g"), -1, mo, mo, 0);
    // Old rows of an earlier rebuild, and another invoice's, for rule C to sort out.
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, mo, ba, ra, khph, off) VALUES ('1', 'old', -5, -5, -5, 2, 1)"));
    // This row of invoice "2" must be left alone, which the count of rows under "2" checks below.
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, mo, khph, off) VALUES ('2', 'other', -5, 2, 1)"));
    Rebuild r = sales();
    r.discount = discount;
    r.discountPercent = percent;
    r.discountAmount = amount;
    r.tax = tax;
    r.cash = cash;
    // Clearing comes before rebuilding, and both must report success.
    QVERIFY(clearDiscountAndTax(QStringLiteral("1"), kind::Sale));
    QVERIFY(rebuildDiscountAndTax(r));
    const Derived d = derived(QStringLiteral("off"));
    const Derived t = derived(QStringLiteral("tax"));
    // Cells are taken as doubles, so a cell held as an integer compares equal to the expected
    // real. A null mo means no row and maps to an empty list, matching the "none" rows.
    auto cells = [](const Derived& x) {
      return x.mo.isNull() ? QVariantList() : QVariantList{x.mo.toDouble(), x.ba.toDouble(), x.ra.toDouble()};
    };
    QCOMPARE(cells(d), discountRow);
    QCOMPARE(cells(t), taxRow);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE fn = '2'")).toInt(), 1);
    // Discount row first, then tax row; neither names a marketer, unit or cost.
    if (!discountRow.isEmpty() && !taxRow.isEmpty())
      QVERIFY(value(QStringLiteral("SELECT id FROM t5 WHERE off = 1")).toInt() <
              value(QStringLiteral("SELECT id FROM t5 WHERE tax = 1")).toInt());
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE (off = 1 OR tax = 1) AND fn = '1' AND "
                                  "(rkh IS NOT NULL OR unitn IS NOT NULL OR bazaryab IS NOT NULL OR sn IS NOT NULL)"))
                 .toInt(),
             0);
  }

  void purchaseSigns() {
    testsupport::ProgramFolder pf;
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, ba, ra, sn, khph) VALUES ('1', 'g', 1, 100, 100, 0, 'S', 1)"));
    Rebuild r = sales();
    // Purchase headers turn the signs around: the discount row has mo -10 and ra 10, and the tax
    // row mo 8 and ra -8. In the sales rows of rebuild_data, both cells of a row share one sign.
    r.headers = Headers::Purchases;
    r.discount = r.tax = true;
    r.discountPercent = QStringLiteral("10");
    // On credit, so the amounts land in ra.
    r.cash = false;
    QVERIFY(rebuildDiscountAndTax(r));
    // Ordered by id, the discount row is read first, then the tax row.
    store::Query q(File::Data, QStringLiteral("SELECT mo, ba, ra, sn, bn FROM t5 WHERE khph = 1 AND (off = 1 OR tax = 1) ORDER BY id"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), -10.0);
    QCOMPARE(q.value(2).toDouble(), 10.0);
    // On a purchase the party goes to the seller field sn, and the buyer field bn stays null.
    QCOMPARE(q.value(3).toString(), QStringLiteral("B"));
    QVERIFY(q.value(4).isNull());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 8.0);  // 9 % of 90 = 8.1
    QCOMPARE(q.value(2).toDouble(), -8.0);
  }

  void purchasePrices_data() {
    QTest::addColumn<QVariantList>("rows");  // da, m pairs in table order
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("highest");
    QTest::newRow("none") << QVariantList{} << 0.0 << 0.0;
    // The later date gives the last price even when it comes first in the table, while the highest
    // is taken over all rows.
    QTest::newRow("latest date wins") << QVariantList{"1402/01/01", 90, "1401/01/01", 120} << 90.0 << 120.0;
    QTest::newRow("tie: the later row") << QVariantList{"1402/01/01", 90, "1402/01/01", 80} << 80.0 << 90.0;
    // A purchase dated 1380/01/01 itself counts as the last one; one a day earlier counts only
    // toward the highest.
    QTest::newRow("1380/01/01 itself") << QVariantList{"1380/01/01", 50} << 50.0 << 50.0;
    QTest::newRow("before 1380: highest only") << QVariantList{"1379/12/29", 70} << 0.0 << 70.0;
    QTest::newRow("four decimals") << QVariantList{"1402/01/01", 1.23456} << 1.2346 << 1.2346;
  }
  void purchasePrices() {
    QFETCH(QVariantList, rows);
    QFETCH(double, last);
    QFETCH(double, highest);
    testsupport::ProgramFolder pf;
    // Each pair becomes a purchase row of goods "g", quantity 1, in order.
    for (int i = 0; i < rows.size(); i += 2) purchaseLine(QStringLiteral("g"), 1, rows[i + 1].toDouble(), rows[i].toString());
    // A later and dearer purchase of other goods, which must change neither price of "g".
    purchaseLine(QStringLiteral("other"), 1, 1000, QStringLiteral("1403/01/01"));
    // The result is optional, and the case requires it to be present before reading it.
    const std::optional<PurchasePrices> p = ledger::purchasePrices(QStringLiteral("g"));
    QVERIFY(p);
    QCOMPARE(p->last, last);
    QCOMPARE(p->highest, highest);
  }

  // Stored dates and prices of every sort, in table order (kind, da, m triples for goods "g"; a
  // sales row's date never counts): the prices equal the walk's.
  void purchasePricesEqualTheWalk_data() {
    QTest::addColumn<QVariantList>("rows");
    QTest::addColumn<double>("last");
    const QVariant none;
    const int buy = kind::Purchase, sell = kind::Sale;
    // Goods only ever sold have a last price of 0, because the sales row is skipped.
    QTest::newRow("never bought") << QVariantList{sell, "1403/01/01", 500} << 0.0;
    // The latest purchases are the two on 1402/01/01, at 70 and then 60, and the later one in
    // table order wins with 60. Neither the sale on 1403/01/01 nor the earlier dates change it.
    QTest::newRow("dates out of order, a tie, a later sale")
        << QVariantList{buy, "1401/05/01", 90,  buy,  "1402/01/01", 70, buy, "1399/12/29", 200,
                        buy, "1402/01/01", 60,  sell, "1403/01/01", 10, buy, "1401/12/01", 80}
        << 60.0;
    // "0000/00/00" and 1379/12/29 both fall before 1380/01/01, so no row counts as last.
    QTest::newRow("only before 1380") << QVariantList{buy, "1379/12/29", 70, buy, "0000/00/00", 5} << 0.0;
    QTest::newRow("no date, no price")
        << QVariantList{buy, none, 300, buy, "1400/01/01", none, buy, "", 40} << 0.0;
    // The 1400/02/01 row is the latest, and its 1.23456 is kept as 1.2346. A negative price
    // earlier in the table does not change that.
    QTest::newRow("negative and fractional prices")
        << QVariantList{buy, "1400/01/01", -5, buy, "1400/02/01", 1.23456, buy, "1390/01/01", 0.00004} << 1.2346;
    // "1402/13/01" is expected to win over "1402/12/30", so a month of 13 is compared past a month
    // of 12 as it stands.
    QTest::newRow("dates of the shape that are no dates")
        << QVariantList{buy, "1402/12/30", 11, buy, "1402/13/01", 12, buy, "1402/00/00", 13} << 12.0;
    // A date in Persian digits is expected to compare by its value. 1400 loses to 1401 in this
    // row, and 1402 beats 1401/06/01 in the next.
    QTest::newRow("a date in Persian digits")
        << QVariantList{buy, "1401/01/01", 20, buy, QStringLiteral("۱۴۰۰/۰۱/۰۱"), 21, buy, "1399/01/01", 22} << 20.0;
    QTest::newRow("a date in Persian digits, the latest")
        << QVariantList{buy, "1401/01/01", 20, buy, QStringLiteral("۱۴۰۲/۰۱/۰۱"), 21, buy, "1401/06/01", 22} << 21.0;
    // Of these, only "1402/1/1" is expected to count as later than 1401/01/01. The dashed form and
    // the one with a leading space do not win.
    QTest::newRow("dates of other shapes")
        << QVariantList{buy, "1401/01/01", 30, buy, "1402/1/1", 31, buy, "1401-06-01", 32, buy, " 1401/02/01", 33}
        << 31.0;
    // "12abc" is expected to read as 12, and its 1401 date is the latest of the three.
    QTest::newRow("a text price")
        << QVariantList{buy, "1401/01/01", "12abc", buy, "1400/01/01", "x", buy, "1399/01/01", 9} << 12.0;
    // Blob values sit beside plain rows, and the prices must still match the walk. The blob price
    // "77" is expected to read as 77.
    QTest::newRow("a blob date") << QVariantList{buy, "1401/01/01", 40, buy, QByteArray("1400/01/01"), 41} << 40.0;
    QTest::newRow("a blob price") << QVariantList{buy, "1401/01/01", QByteArray("77"), buy, "1400/01/01", 41} << 77.0;
    // The rows of "g" are plain here; the odd values are only in the two "other" rows that every
    // case inserts around them.
    QTest::newRow("odd values of another item only")
        << QVariantList{buy, "1401/01/01", 40, buy, "1400/01/01", 41} << 40.0;
  }
  void purchasePricesEqualTheWalk() {
    QFETCH(QVariantList, rows);
    QFETCH(double, last);
    testsupport::ProgramFolder pf;
    const QString sql = QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, da, sn, khph) VALUES ('1', ?, 1, ?, ?, 'S', ?)");
    // Before the rows of "g" comes a row of other goods with the text price "9x" and a date in
    // Persian digits. After them comes one with a blob price and a blob date. The prices of "g"
    // must ignore both.
    exec(sql, {QStringLiteral("other"), QStringLiteral("9x"), QStringLiteral("۱۴۰۳/۰۱/۰۱"), kind::Purchase});
    // Each triple is bound in the statement's order: goods, price, date, kind.
    for (int i = 0; i < rows.size(); i += 3) exec(sql, {QStringLiteral("g"), rows[i + 2], rows[i + 1], rows[i]});
    exec(sql, {QStringLiteral("other"), QByteArray("1"), QByteArray("1404/01/01"), kind::Purchase});
    const std::optional<PurchasePrices> p = ledger::purchasePrices(QStringLiteral("g"));
    const PurchasePrices walked = walkPurchasePrices(QStringLiteral("g"));
    QVERIFY(p);
    QCOMPARE(p->last, last);
    // The stored query's result must equal both the fixed expectation and the walk, including the
    // date of the last purchase.
    QCOMPARE(p->last, walked.last);
    QCOMPARE(p->lastDate, walked.lastDate);
    QCOMPARE(p->highest, walked.highest);
  }

  // Many purchases of one item on few dates (ties everywhere), with other items' rows between.
  void purchasePricesOfManyRowsEqualTheWalk() {
    testsupport::ProgramFolder pf;
    // A fixed seed makes the 3000 rows the same on every run.
    QRandomGenerator rng(1402);
    {
      // All 3000 inserts are held in one transaction and committed once.
      store::Transaction tx;
      for (int i = 0; i < 3000; ++i) {
        const QString da =
            QStringLiteral("%1/%2/01").arg(1378 + rng.bounded(4)).arg(1 + rng.bounded(3), 2, 10, QLatin1Char('0'));
        // Prices are multiples of 0.5 below 500, the kind is 1 or 2, and the goods are one of
        // "g0", "g1" and "g2".
        exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, da, sn, khph) VALUES ('1', ?, 1, ?, ?, 'S', ?)"),
             {QStringLiteral("g%1").arg(rng.bounded(3)), rng.bounded(1000) * 0.5, da, 1 + rng.bounded(2)});
      }
      QVERIFY(tx.commit());
    }
    for (const QString g : {QStringLiteral("g0"), QStringLiteral("g1"), QStringLiteral("g2")}) {
      const PurchasePrices walked = walkPurchasePrices(g);
      QCOMPARE(ledger::purchasePrices(g)->last, walked.last);
      QCOMPARE(ledger::purchasePrices(g)->highest, walked.highest);
    }
  }

  void addLineWritesEveryField() {
    testsupport::ProgramFolder pf;
    // A saved header with old details, which the add must overwrite.
    exec(QStringLiteral("INSERT INTO t6 (fn, da, bn, ad) VALUES (1, '1400/01/01', 'old', 'old')"));
    // Stock of 36 bought, then 12 sold, leaves 24.
    purchaseLine(QStringLiteral("g"), 36, 900, QStringLiteral("1402/01/01"));
    saleLine(QStringLiteral("g"), -12, 1200, 1200, 0);
    NewLine line;
    line.invoice = sales();
    line.invoice.tax = true;
    line.goods = QStringLiteral("g");
    line.qu = -24;
    line.m = 1000.0;
    line.mo = 24000.0;
    line.ba = 4000.0;
    line.ra = 20000.0;
    line.rkh = 900.0;
    line.bazaryab = QStringLiteral("M");
    line.unitn = QStringLiteral("box");
    line.perunitn = QStringLiteral("12");
    line.stockNeeded = 24;  // stock 36 - 12 = 24: equal passes
    QVERIFY(addLine(line).ok());
    // The newest sales row that is not a tax row is the added line; a tax row written after it is
    // skipped by tax = 0.
    store::Query q(File::Data, QStringLiteral("SELECT fn, pn, qu, m, bazaryab, rkh, mo, ba, ra, unitn, perunitn, da, bn, ad, khph, "
                                              "off, tax, sn FROM t5 WHERE khph = 2 AND tax = 0 ORDER BY id DESC LIMIT 1"));
    QVERIFY(q.next());
    const QVariantList expected{"1", "g", -24.0, 1000.0, "M", 900.0, 24000.0, 4000.0, 20000.0, "box", "12",
                                "1403/05/10", "B", "addr", 2, 0, 0};
    // Values are compared as text, so 2 held as an integer matches the expected 2. The expected
    // list follows the selected columns, and sn at index 17 must be null for a sale.
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(q.value(i).toString(), expected[i].toString());
    QVERIFY(q.value(17).isNull());
    // The header and the earlier line carry the window's date, buyer and address.
    QCOMPARE(value(QStringLiteral("SELECT da || bn || ad FROM t6")).toString(), QStringLiteral("1403/05/10Baddr"));
    // The earlier line, the added line and the tax row all carry the window's date.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2 AND da = '1403/05/10'")).toInt(), 3);
    // The tax covers both lines, 1200 + 24000.
    QCOMPARE(derived(QStringLiteral("tax")).mo.toDouble(), 2268.0);  // 9 % of 25200
  }

  // What an add tells of the rows it changed gives, over the rows read before it, the rows a read
  // after it finds; its transaction found the change counter as it was before, and its commit
  // added one to it.
  void addedLineGivesTheStoredRows_data() {
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("boxes");  // discount and tax ticked before and at the add
    QTest::newRow("sales, unsaved") << false << false << false;
    QTest::newRow("sales, saved, discount and tax") << false << true << true;
    QTest::newRow("sales, unsaved, discount and tax") << false << false << true;
    QTest::newRow("purchase, saved") << true << true << false;
    QTest::newRow("purchase, unsaved, discount and tax") << true << false << true;
  }
  void addedLineGivesTheStoredRows() {
    QFETCH(bool, purchase);
    QFETCH(bool, saved);
    QFETCH(bool, boxes);
    testsupport::ProgramFolder pf;
    const Headers headers = purchase ? Headers::Purchases : Headers::Sales;
    const int rowKind = invoiceKind(headers);
    const QString party = partyField(headers);
    // Two lines of "g" with the invoice's sign of quantity; the kind and the party column are
    // chosen by the headers, and all details are old.
    for (int i = 1; i <= 2; ++i)
      exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, %1, ad, khph) "
                          "VALUES ('1', 'g', ?, 10, ?, ?, 0, '1403/01/01', 'old', 'old', ?)")
               .arg(party),
           {purchase ? i : -i, 10 * i, 10 * i, rowKind});
    // A saved invoice also gets a header with old details.
    if (saved)
      exec(QStringLiteral("INSERT INTO %1 (fn, da, %2, ad) VALUES (1, '1403/01/01', 'old', 'old')")
               .arg(headerTableName(headers), party));
    Rebuild r = sales();
    r.headers = headers;
    r.discount = r.tax = boxes;
    r.discountPercent = QStringLiteral("10");
    // When the boxes are ticked, derived rows exist before the read, so the rows the add reports
    // must also cover their rebuild.
    QVERIFY(rebuildDiscountAndTax(r));
    // The rows and the change counter are read before the add, and the counter must be readable.
    const QList<Row> before = invoiceRows(QStringLiteral("1"), rowKind);
    const std::optional<quint32> counter = store::changeCounter();
    QVERIFY(counter);

    NewLine line;
    line.invoice = r;
    line.goods = QStringLiteral("h");
    line.qu = purchase ? 3 : -3;
    line.m = 1.5;
    line.mo = 4.5;
    line.ba = 4.5;
    line.ra = 0.0;
    line.unitn = QStringLiteral("box");
    // For an unsaved invoice, every row read is passed as shown without a header.
    if (!saved) {
      QList<qint64> shown;
      for (const Row& row : before) shown << row.id;
      line.shownWithoutHeader = shown;
    }
    AddedLine added;
    // Through added, the add reports the number, the counter it found, the header when one exists
    // and the rows it changed.
    QVERIFY(addLine(line, added).ok());
    QCOMPARE(added.number, QStringLiteral("1"));
    QCOMPARE(added.counterBefore, counter);
    // One commit adds exactly one to the counter.
    QCOMPARE(store::changeCounter(), std::optional<quint32>(*counter + 1));
    QCOMPARE(added.header.has_value(), saved);
    if (saved) QCOMPARE(added.header->party, QStringLiteral("B"));
    // Applying the reported changes to the earlier rows must give the rows stored now, field by
    // field and type by type.
    QCOMPARE(rowImages(added.rowsAfter(headers, before)), rowImages(invoiceRows(QStringLiteral("1"), rowKind)));
  }

  // The stock test inside the add, also when given the stock the window read: taken as it is
  // only while nothing was written since; a sale committed after it was read counts.
  void addLineShortOfStock_data() {
    QTest::addColumn<double>("stockIn");
    QTest::addColumn<double>("stockOut");
    QTest::addColumn<double>("needed");
    QTest::addColumn<double>("shortfall");
    QTest::addColumn<int>("read");  // 0: no stock read given; 1: read before the add; 2: read before the sale
    // 5 bought and 8 asked leaves a shortfall of 3.
    QTest::newRow("5 in, 8 asked") << 5.0 << 0.0 << 8.0 << 3.0 << 0;
    // 0.7 - 0.4 in doubles is a hair below 0.3, yet asking 0.3 must pass. Asking 0.31 is short by
    // 0.01.
    QTest::newRow("0.7 - 0.4, 0.3 asked") << 0.7 << -0.4 << 0.3 << 0.0 << 0;
    QTest::newRow("0.7 - 0.4, 0.31 asked") << 0.7 << -0.4 << 0.31 << 0.01 << 0;
    QTest::newRow("read, 5 in, 8 asked") << 5.0 << 0.0 << 8.0 << 3.0 << 1;
    QTest::newRow("read, 10 - 8, 2 asked") << 10.0 << -8.0 << 2.0 << 0.0 << 1;
    // The stock read sees 10, but the sale of 8 committed after it leaves 2. Asking 5 must
    // therefore be short by 3 rather than pass on the stale 10.
    QTest::newRow("read before a sale of 8, 5 asked") << 10.0 << -8.0 << 5.0 << 3.0 << 2;
  }
  void addLineShortOfStock() {
    QFETCH(double, stockIn);
    QFETCH(double, stockOut);
    QFETCH(double, needed);
    QFETCH(double, shortfall);
    QFETCH(int, read);
    testsupport::ProgramFolder pf;
    purchaseLine(QStringLiteral("g"), stockIn, 1, QStringLiteral("1402/01/01"));
    NewLine line;
    // Read before the sale, which the add must notice.
    if (read == 2) line.stockRead = countedStockOf(QStringLiteral("g"));
    // The sale goes to invoice "9", apart from invoice "1".
    if (stockOut != 0) saleLine(QStringLiteral("g"), stockOut, 1, 1, 0, QStringLiteral("9"));
    if (read == 1) line.stockRead = countedStockOf(QStringLiteral("g"));
    // A stock read that is given must carry a counter.
    QVERIFY(read == 0 || line.stockRead->counter);
    line.invoice = sales();
    line.goods = QStringLiteral("g");
    line.qu = -needed;
    line.stockNeeded = needed;
    const int before = rowCount();
    const WriteResult r = addLine(line);
    if (shortfall == 0) {
      QVERIFY(r.ok());
      QCOMPARE(rowCount(), before + 1);
    } else {
      QCOMPARE(r.outcome, WriteOutcome::ShortOfStock);
      // Compared as plain number text, so a shortfall like 0.31 - 0.3 computed in doubles matches
      // 0.01.
      QCOMPARE(base::plainNumber(r.shortfall), base::plainNumber(shortfall));
      // A refused add writes no row.
      QCOMPARE(rowCount(), before);
    }
  }

  // A store that refuses the tax row's insert: add, change and delete leave t5 as it was.
  void refusedWritesLeaveNothing() {
    testsupport::ProgramFolder pf;
    purchaseLine(QStringLiteral("g"), 100, 1, QStringLiteral("1402/01/01"));
    saleLine(QStringLiteral("g"), -2, 20, 20, 0);
    saleLine(QStringLiteral("g"), -3, 30, 0, 30);
    Rebuild r = sales();
    r.discount = r.tax = true;
    r.discountPercent = QStringLiteral("10");
    QVERIFY(rebuildDiscountAndTax(r));
    // The trigger aborts any insert of a row with tax = 1. Every write below rebuilds the tax row,
    // so each one fails inside its transaction.
    exec(QStringLiteral("CREATE TRIGGER refuse_tax BEFORE INSERT ON t5 WHEN NEW.tax = 1 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    const QString before = ledgerImage();
    NewLine line;
    line.invoice = r;
    line.goods = QStringLiteral("g");
    line.qu = -1;
    line.mo = 10.0;
    QCOMPARE(addLine(line).outcome, WriteOutcome::StoreFailed);
    // The whole ledger must read as before, so anything the refused write did first was undone.
    QCOMPARE(ledgerImage(), before);
    const qint64 id = value(QStringLiteral("SELECT MIN(id) FROM t5 WHERE khph = 2")).toLongLong();
    // The change targets the first sales line.
    ChangedLine change{r, id, QStringLiteral("g"), 1, QString(), 10, 10, true};
    QCOMPARE(ledger::changeLine(change).outcome, WriteOutcome::StoreFailed);
    QCOMPARE(ledgerImage(), before);
    QCOMPARE(deleteLine(r, id).outcome, WriteOutcome::StoreFailed);
    QCOMPARE(ledgerImage(), before);
    // A header, so the save has one to update; the save too fails on the tax row.
    exec(QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (1, '1403/01/01', 'B')"));
    SavedInvoice s{r, QStringLiteral("M"), true, true};
    QCOMPARE(ledger::saveInvoice(s), SaveOutcome::StoreFailed);
    QCOMPARE(ledgerImage(), before);
  }

  // The writes' last guard: boxes holding what no window lets them hold are refused by every
  // write, which leaves the ledger and the header as they were; the bounds themselves pass.
  void boxesNoWindowHolds_data() {
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("refused");
    // A percent of 100 passes and 101 does not. A tax rate of 0 passes, while a negative rate or
    // 101 is refused.
    QTest::newRow("percent 100") << "100" << "0" << "9" << false;
    QTest::newRow("percent 101") << "101" << "0" << "9" << true;
    QTest::newRow("negative percent") << "-5" << "0" << "9" << true;
    QTest::newRow("rate 0") << "0" << "0" << "0" << false;
    QTest::newRow("negative rate") << "0" << "0" << "-5" << true;
    QTest::newRow("rate 101") << "0" << "0" << "101" << true;
    // A negative amount or one of 16 digits is refused. An amount above the goods passes and is
    // capped.
    QTest::newRow("negative amount") << "0" << "-100" << "9" << true;
    QTest::newRow("amount of 16 digits") << "0" << "1234567890123456" << "9" << true;
    QTest::newRow("amount above the goods") << "0" << "500" << "9" << false;
  }
  void boxesNoWindowHolds() {
    QFETCH(QString, percent);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    QFETCH(bool, refused);
    testsupport::ProgramFolder pf;
    saleLine(QStringLiteral("g"), -1, 100, 100, 0);
    exec(QStringLiteral("INSERT INTO t6 (fn, da, bn, ad) VALUES (1, '1403/01/01', 'B', 'addr')"));
    Rebuild r = sales();
    r.discount = r.tax = true;
    r.discountPercent = percent;
    r.discountAmount = amount;
    r.taxPercent = rate;
    // The one sales line, which is the target of both the change and the deletion.
    const qint64 id = value(QStringLiteral("SELECT id FROM t5")).toLongLong();
    NewLine line;
    line.invoice = r;
    line.goods = QStringLiteral("g");
    line.qu = -1;
    line.m = line.mo = line.ba = 50.0;
    line.ra = 0.0;
    // The change asks for 2 pieces at 60, for 120.
    const ChangedLine change{r, id, QStringLiteral("g"), 2, QString(), 60, 120};
    const SavedInvoice save{r, QStringLiteral("M"), true, true};
    // The image adds the header's date, buyer and address to the ledger.
    auto image = [] { return ledgerImage() + value(QStringLiteral("SELECT da || bn || ad FROM t6")).toString(); };
    const QString before = image();
    if (refused) {
      // Every write is tried, each must be refused, and together they must leave the image
      // unchanged.
      QCOMPARE(ledger::saveInvoice(save), SaveOutcome::BadValue);
      QCOMPARE(addLine(line).outcome, WriteOutcome::BadValue);
      QCOMPARE(ledger::changeLine(change).outcome, WriteOutcome::BadValue);
      QCOMPARE(deleteLine(r, id).outcome, WriteOutcome::BadValue);
      QCOMPARE(image(), before);
      return;
    }
    // The save runs first, while the invoice holds only the line of 100.
    QCOMPARE(ledger::saveInvoice(save), SaveOutcome::Updated);
    if (amount == QLatin1String("500")) {  // the goods are the whole discount, and leave no tax
      QCOMPARE(derived(QStringLiteral("off")).mo.toDouble(), -100.0);
      QCOMPARE(derived(QStringLiteral("tax")).mo.toDouble(), 0.0);
    }
    // The add, the change and the deletion then pass in turn; the deletion removes the line just
    // changed.
    QVERIFY(addLine(line).ok());
    QVERIFY(ledger::changeLine(change).ok());
    QVERIFY(deleteLine(r, id).ok());
  }

  // A line's numbers that cannot be stored as they are, or a negative cash part: nothing written.
  void lineValuesNoBoxHolds_data() {
    QTest::addColumn<double>("pieces");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("cash");
    QTest::addColumn<bool>("addRefused");
    QTest::addColumn<bool>("changeRefused");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A price of 1e15 has 16 digits and is refused, as are 1e15 pieces and 10 pieces at 1e14, an
    // amount of 1e15. A price of 999999999999999, fifteen nines, passes.
    QTest::newRow("price 1E308") << 1.0 << 1e308 << 0.0 << true << true;
    QTest::newRow("price of 16 digits") << 1.0 << 1e15 << 0.0 << true << true;
    QTest::newRow("pieces of 16 digits") << 1e15 << 1.0 << 0.0 << true << true;
    QTest::newRow("amount of 16 digits") << 10.0 << 1e14 << 0.0 << true << true;
    QTest::newRow("price not a number") << 1.0 << nan << 0.0 << true << true;
    // The change takes pieces, price and amount only, so the negative cash part that the add
    // refuses never reaches it, and the change passes.
    QTest::newRow("negative cash part") << 4.0 << 38.0 << -5.0 << true << false;
    QTest::newRow("the largest amount") << 1.0 << 999999999999999.0 << 0.0 << false << false;
    QTest::newRow("cash part 0") << 4.0 << 38.0 << 0.0 << false << false;
  }
  void lineValuesNoBoxHolds() {
    QFETCH(double, pieces);
    QFETCH(double, price);
    QFETCH(double, cash);
    QFETCH(bool, addRefused);
    QFETCH(bool, changeRefused);
    testsupport::ProgramFolder pf;
    saleLine(QStringLiteral("g"), -1, 10, 10, 0);
    const qint64 id = value(QStringLiteral("SELECT id FROM t5")).toLongLong();
    NewLine line;
    line.invoice = sales();
    line.invoice.tax = true;
    line.goods = QStringLiteral("g");
    line.qu = -pieces;
    line.m = price;
    // mo is pieces times price, split into the cash part ba and the rest in ra.
    line.mo = pieces * price;
    line.ba = cash;
    line.ra = pieces * price - cash;
    const QString before = ledgerImage();
    const WriteResult added = addLine(line);
    QCOMPARE(added.outcome, addRefused ? WriteOutcome::BadValue : WriteOutcome::Done);
    // A passing add writes a row, so the image is compared only after a refusal.
    if (addRefused) QCOMPARE(ledgerImage(), before);
    // The change is measured against the ledger as it stands after the add.
    const QString beforeChange = ledgerImage();
    const WriteResult changed =
        ledger::changeLine({sales(), id, QStringLiteral("g"), pieces, QString(), price, pieces * price});
    QCOMPARE(changed.outcome, changeRefused ? WriteOutcome::BadValue : WriteOutcome::Done);
    if (changeRefused) QCOMPARE(ledgerImage(), beforeChange);
  }

  // Lines each kept to the rial whose tax together is not (100 % of 1.8e15): nothing written.
  void taxBeyondWhatIsKept() {
    testsupport::ProgramFolder pf;
    // One stored line of 9e14, which is below 1e15 and so fits as it is.
    saleLine(QStringLiteral("g"), -1, 9e14, 9e14, 0);
    NewLine line;
    line.invoice = sales();
    line.invoice.tax = true;
    line.invoice.taxPercent = QStringLiteral("100");
    line.goods = QStringLiteral("g");
    line.qu = -1;
    // A second line of 9e14 also fits on its own. At 100 %, though, the tax on 1.8e15 has 16
    // digits.
    line.m = line.mo = line.ba = 9e14;
    line.ra = 0.0;
    const QString before = ledgerImage();
    // Any outcome but success will do, as long as nothing is written.
    QVERIFY(!addLine(line).ok());
    QCOMPARE(ledgerImage(), before);
  }

  // Two headers of one number (a file from before numbers were checked): an added line and a save
  // write the first header in table order only.
  void twoHeadersOfOneNumber_data() {
    QTest::addColumn<bool>("sales");
    QTest::newRow("sales") << true;
    QTest::newRow("purchases") << false;
  }
  void twoHeadersOfOneNumber() {
    QFETCH(bool, sales);
    const Headers headers = sales ? Headers::Sales : Headers::Purchases;
    testsupport::ProgramFolder pf;
    const QString table = headerTableName(headers);
    const QString party = partyField(headers);
    // Two headers of number 1 with different details, inserted in id order.
    for (const char* values : {"(1, '1403/05/01', 'Ali', 'a1')", "(1, '1403/05/02', 'Reza', 'a2')"})
      exec(QStringLiteral("INSERT INTO %1 (fn, da, %2, ad) VALUES %3").arg(table, party, QLatin1String(values)));
    // Joins each header's date, party and address in id order.
    auto stored = [&] {
      return value(QStringLiteral("SELECT group_concat(x, ';') FROM (SELECT da || %1 || ad AS x FROM %2 ORDER BY id)")
                       .arg(party, table))
          .toString();
    };
    NewLine line;
    line.invoice = ::sales();
    line.invoice.headers = headers;
    line.goods = QStringLiteral("g");
    // The quantity is negative for sales and positive for purchases.
    line.qu = headers == Headers::Sales ? -1 : 1;
    line.m = line.mo = line.ba = 10.0;
    line.ra = 0.0;
    QVERIFY(addLine(line).ok());
    // The first header takes the window's date, buyer and address; the second keeps its own.
    QCOMPARE(stored(), QStringLiteral("1403/05/10Baddr;1403/05/02Rezaa2"));
    SavedInvoice s{line.invoice, QVariant(), false, false};
    s.invoice.party = QStringLiteral("C");
    // The save reports Updated and again changes only the first header.
    QCOMPARE(ledger::saveInvoice(s), SaveOutcome::Updated);
    QCOMPARE(stored(), QStringLiteral("1403/05/10Caddr;1403/05/02Rezaa2"));
  }

  void changeLine_data() {
    QTest::addColumn<double>("storedBa");
    QTest::addColumn<double>("pieces");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("ba");
    QTest::addColumn<double>("ra");
    // The stored line is 150, of which storedBa is cash, and the changed line keeps at most that
    // cash part. 80 gives ba 80 and ra 0, 100 gives 100 and 0, 200 gives ba 100 and ra 100, and a
    // line with no cash part puts all 70 in ra.
    QTest::newRow("80 of 100 cash") << 100.0 << 2.0 << 80.0 << 80.0 << 0.0;
    QTest::newRow("100 of 100 cash") << 100.0 << 2.0 << 100.0 << 100.0 << 0.0;
    QTest::newRow("200 of 100 cash") << 100.0 << 2.0 << 200.0 << 100.0 << 100.0;
    QTest::newRow("credit only") << 0.0 << 2.0 << 70.0 << 0.0 << 70.0;
  }
  void changeLine() {
    QFETCH(double, storedBa);
    QFETCH(double, pieces);
    QFETCH(double, amount);
    QFETCH(double, ba);
    QFETCH(double, ra);
    testsupport::ProgramFolder pf;
    purchaseLine(QStringLiteral("g"), 30, 1, QStringLiteral("1402/01/01"));
    // mo of 150 is split into storedBa in cash and the rest on credit.
    saleLine(QStringLiteral("g"), -20, 150, storedBa, 150 - storedBa);
    const qint64 id = value(QStringLiteral("SELECT id FROM t5 WHERE khph = 2")).toLongLong();
    // The price is the amount over the pieces, for example 80 / 2 = 40.
    ChangedLine c{sales(), id, QStringLiteral("g"), pieces, QStringLiteral("u2"), amount / pieces, amount, true};
    QVERIFY(ledger::changeLine(c).ok());
    store::Query q(File::Data, QStringLiteral("SELECT qu, unitn, mo, ba, ra, rkh, perunitn FROM t5 WHERE id = ?"), {id});
    QVERIFY(q.next());
    // A sale stores its pieces negated.
    QCOMPARE(q.value(0).toDouble(), -pieces);
    QCOMPARE(q.value(1).toString(), QStringLiteral("u2"));
    QCOMPARE(q.value(2).toDouble(), amount);
    QCOMPARE(q.value(3).toDouble(), ba);
    QCOMPARE(q.value(4).toDouble(), ra);
    QCOMPARE(q.value(5).toDouble(), 7.0);  // the cost and pieces per unit stay
    QCOMPARE(q.value(6).toString(), QStringLiteral("12"));
  }

  void changeLineStock() {
    testsupport::ProgramFolder pf;
    purchaseLine(QStringLiteral("g"), 30, 1, QStringLiteral("1402/01/01"));
    purchaseLine(QStringLiteral("h"), 30, 1, QStringLiteral("1402/01/01"));
    saleLine(QStringLiteral("g"), -20, 20, 20, 0);
    const qint64 id = value(QStringLiteral("SELECT id FROM t5 WHERE khph = 2")).toLongLong();
    // 30 bought and 20 sold leaves 10, and the line's own 20 make 30 available. Asking 31 is short
    // by 1, and 30 passes.
    ChangedLine c{sales(), id, QStringLiteral("g"), 31, QString(), 1, 31, true};
    WriteResult r = ledger::changeLine(c);
    QCOMPARE(r.outcome, WriteOutcome::ShortOfStock);
    QCOMPARE(r.shortfall, 1.0);
    c.pieces = 30;
    QVERIFY(ledger::changeLine(c).ok());
    // Another goods: the line's own pieces do not count as available there.
    c.goods = QStringLiteral("h");
    // Goods "h" have 30 bought and none sold, so asking 31 is short by 1.
    c.pieces = 31;
    r = ledger::changeLine(c);
    QCOMPARE(r.outcome, WriteOutcome::ShortOfStock);
    QCOMPARE(r.shortfall, 1.0);
    // A line gone meanwhile.
    exec(QStringLiteral("DELETE FROM t5 WHERE id = ?"), {id});
    c.pieces = 1;
    // Both the change and the deletion of a missing id report LineGone.
    QCOMPARE(ledger::changeLine(c).outcome, WriteOutcome::LineGone);
    QCOMPARE(deleteLine(sales(), id).outcome, WriteOutcome::LineGone);
  }

  // Changing or deleting a line rebuilds from the stored date, buyer and address.
  void rebuildAfterChangeTakesStoredDetails() {
    testsupport::ProgramFolder pf;
    saleLine(QStringLiteral("g"), -1, 100, 100, 0);
    saleLine(QStringLiteral("g"), -1, 50, 50, 0);
    Rebuild window = sales();
    window.party = QStringLiteral("someone else");
    window.date = QStringLiteral("1400/01/01");
    window.tax = true;
    const qint64 first = value(QStringLiteral("SELECT MIN(id) FROM t5")).toLongLong();
    // The deletion rebuilds the tax row over the remaining line of 50.
    QVERIFY(deleteLine(window, first).ok());
    // The tax row carries the stored buyer "B" and date 1403/01/01, not the window's "someone
    // else" and 1400/01/01.
    QCOMPARE(value(QStringLiteral("SELECT bn || da FROM t5 WHERE tax = 1")).toString(), QStringLiteral("B1403/01/01"));
    // 4.5 rounds half to even to 4.
    QCOMPARE(derived(QStringLiteral("tax")).mo.toDouble(), 4.0);  // 9 % of 50 = 4.5
    // The last line deleted: no discount or tax row remains.
    const qint64 last = value(QStringLiteral("SELECT MIN(id) FROM t5 WHERE tax = 0")).toLongLong();
    QVERIFY(deleteLine(window, last).ok());
    // Not even the tax row is left.
    QCOMPARE(rowCount(), 0);
  }

  void saveInvoice() {
    testsupport::ProgramFolder pf;
    saleLine(QStringLiteral("g"), -1, 100, 100, 0);
    // A purchase row of the same number dated 1300/01/01, which the save must not redate.
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, da, sn, khph) VALUES ('1', 'g', 5, 10, '1300/01/01', 'S', 1)"));
    SavedInvoice s{sales(), QStringLiteral("M"), false, true};
    s.invoice.tax = true;
    // With no header yet, the save adds one.
    QCOMPARE(ledger::saveInvoice(s), SaveOutcome::Added);
    store::Query h(File::Data, QStringLiteral("SELECT fn, da, bn, ad, bazaryab, offch, taxch FROM t6"));
    QVERIFY(h.next());
    // The number is stored as the integer 1.
    QCOMPARE(h.value(0).toLongLong(), 1);
    QCOMPARE(h.value(4).toString(), QStringLiteral("M"));
    // offch is 0, and taxch is 1 because the tax box is ticked.
    QCOMPARE(h.value(5).toInt(), 0);
    QCOMPARE(h.value(6).toInt(), 1);
    // A second save finds the header: the marketer and flags stay, date, buyer and address follow.
    s.invoice.party = QStringLiteral("C");
    s.bazaryab = QStringLiteral("N");
    s.offch = true;
    QCOMPARE(ledger::saveInvoice(s), SaveOutcome::Updated);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t6")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT bn || bazaryab || offch FROM t6")).toString(), QStringLiteral("CM0"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 2 AND bn = 'C'")).toInt(), 2);
    QCOMPARE(value(QStringLiteral("SELECT da FROM t5 WHERE khph = 1")).toString(), QStringLiteral("1300/01/01"));
    // A leading zero, a slash, zero and an empty number are each refused.
    for (const QString& bad : {QStringLiteral("012"), QStringLiteral("1/2"), QStringLiteral("0"), QString()}) {
      s.invoice.number = bad;
      QCOMPARE(ledger::saveInvoice(s), SaveOutcome::BadNumber);
    }
    // None of them added a header.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t6")).toInt(), 1);
  }

  // A line a window adds under a number it showed without a header, when the store has changed
  // since: it keeps the number only while nothing there belongs to another window or copy.
  void lineTakesAFreeNumber_data() {
    QTest::addColumn<bool>("header");       // a header of 1 saved since
    QTest::addColumn<bool>("line");         // a line of buyer "other" under 1
    QTest::addColumn<bool>("shown");        // ... that the window showed (a leftover)
    QTest::addColumn<bool>("otherCopy");    // another copy of the program runs
    QTest::addColumn<QList<int>>("marked");  // the numbers another copy works on
    QTest::addColumn<bool>("lineUnder2");   // another copy's unsaved line under 2
    QTest::addColumn<QString>("expected");  // the number the line goes under
    const QList<int> none;
    // Nothing lies under 1: another copy runs but marks nothing and wrote no rows, so the line
    // keeps 1.
    QTest::newRow("nothing there") << false << false << false << true << none << false << "1";
    // An unshown line of buyer "other" under 1 pushes the line to 2, and a header saved since does
    // the same.
    QTest::newRow("another copy's line since") << false << true << false << false << none << false << "2";
    QTest::newRow("header saved since") << true << false << false << false << none << false << "2";
    // A leftover the window showed, with no other copy running, lets the line keep 1 and join it.
    // With another copy running, the line moves to 2 instead.
    QTest::newRow("shown leftover, alone") << false << true << true << false << none << false << "1";
    QTest::newRow("shown lines, another copy runs") << false << true << true << true << none << false << "2";
    // With 1 taken and 2 holding a line, the line goes to 3.
    QTest::newRow("next number has lines") << false << true << false << false << none << true << "3";
    // Numbers another copy marks are passed over: marking 1 gives 2, and marking 1 and 2 gives 3.
    // A shown leftover under a marked 1 also gives 2.
    QTest::newRow("another copy works on it") << false << false << false << true << QList<int>{1} << false << "2";
    QTest::newRow("... and on the next") << false << false << false << true << QList<int>{1, 2} << false << "3";
    QTest::newRow("shown leftover taken meanwhile") << false << true << true << false << QList<int>{1} << false << "2";
  }
  void lineTakesAFreeNumber() {
    QFETCH(bool, header);
    QFETCH(bool, line);
    QFETCH(bool, shown);
    QFETCH(bool, otherCopy);
    QFETCH(QList<int>, marked);
    QFETCH(bool, lineUnder2);
    QFETCH(QString, expected);
    testsupport::ProgramFolder pf;
    Copies copies(otherCopy);
    // Each mark must be taken successfully.
    for (int n : marked) QVERIFY(copies.otherMarks.take(kind::Sale, n));
    if (header) exec(QStringLiteral("INSERT INTO t6 (fn, bn) VALUES (1, 'other')"));
    if (line) saleLine(QStringLiteral("g"), -1, 100, 100, 0, QStringLiteral("1"), QStringLiteral("other"));
    if (lineUnder2) saleLine(QStringLiteral("g"), -1, 100, 100, 0, QStringLiteral("2"), QStringLiteral("third"));
    NewLine add = lineShownWithoutHeader();
    add.invoice.tax = true;
    // The leftover's id joins the ids the window showed.
    if (shown) add.shownWithoutHeader->append(value(QStringLiteral("SELECT MIN(id) FROM t5")).toLongLong());
    QString number;
    // The number the line went under comes back through the pointer.
    QVERIFY(addLine(add, &number).ok());
    QCOMPARE(number, expected);
    QCOMPARE(value(QStringLiteral("SELECT fn FROM t5 WHERE pn = 'mine'")).toString(), expected);
    // Another window's rows keep their buyer; the joined leftover takes the window's.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE bn = 'other'")).toInt(), line && expected != "1" ? 1 : 0);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE bn = 'third'")).toInt(), lineUnder2 ? 1 : 0);
    // 9 % tax on the 500 line alone is 45. Joined with the 100 leftover, it is 9 % of 600, that is
    // 54.
    QCOMPARE(derived(QStringLiteral("tax"), expected).mo.toDouble(), expected == "1" && line ? 54.0 : 45.0);
    // The number is this copy's now; the one it left is not.
    QVERIFY(numberHeldHere(Headers::Sales, expected));
    // Another copy can no longer take the number.
    QVERIFY(!copies.otherMarks.take(kind::Sale, expected.toInt()));
    // Number 1 stays held here only when the line went under it.
    QCOMPARE(numberHeldHere(Headers::Sales, QStringLiteral("1")), expected == "1");
  }

  // A line or a save under no invoice number (longer than 15 digits, or no plain number) is refused,
  // as is a line that needs a new number when none is left; nothing is written.
  void noInvoiceNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("lastTaken");  // a header holds the last number, and another copy works on 1
    // 16 digits and the much larger number give no invoice number; 0 and 07 are no plain number.
    QTest::newRow("16 digits") << "1000000000000000" << false;
    QTest::newRow("past every mark") << "576460752303423488" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("07") << "07" << false;
    // With the last number held by a header and 1 marked by another copy, no new number is left
    // for the line.
    QTest::newRow("no new number left") << "1" << true;
  }
  void noInvoiceNumber() {
    QFETCH(QString, number);
    QFETCH(bool, lastTaken);
    testsupport::ProgramFolder pf;
    Copies copies(true);
    if (lastTaken) {
      // kLastInvoiceNumber is bound as the header's number.
      exec(QStringLiteral("INSERT INTO t6 (fn, bn) VALUES (?, 'other')"), {kLastInvoiceNumber});
      QVERIFY(copies.otherMarks.take(kind::Sale, 1));
    }
    const QString before = ledgerImage();
    const int headers = value(QStringLiteral("SELECT COUNT(*) FROM t6")).toInt();
    NewLine add = lineShownWithoutHeader();
    add.invoice.number = number;
    QCOMPARE(addLine(add).outcome, WriteOutcome::NoNumber);
    // "1" is a valid number for a save, so the save is checked only in the other cases.
    if (!lastTaken) QCOMPARE(ledger::saveInvoice(SavedInvoice{add.invoice}), SaveOutcome::BadNumber);
    QCOMPARE(ledgerImage(), before);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t6")).toInt(), headers);
  }

  // Two running copies issuing invoices at once, each taking the number a new window shows.
  void twoCopiesIssuingInvoicesNeverMixThem() {
    testsupport::ProgramFolder pf;
    constexpr int kEach = 40;
    // runSideBySide returns a description of what went wrong, empty when nothing did;
    // invoiceFaults returns its faults as a list in the same way.
    const QString wrong = testsupport::runSideBySide(pf.path(), QStringLiteral("invoice"), kEach);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QStringList faults = testsupport::invoiceFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t6")).toInt(), kEach);  // every second one deleted
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE off = 0 AND tax = 0")).toInt(), 2 * kEach);
  }

  // A save re-reads the header inside its transaction: one saved or deleted by another copy since
  // the window showed the number is not written over, and nothing is written.
  void saveRechecksTheHeader() {
    testsupport::ProgramFolder pf;
    saleLine(QStringLiteral("g"), -1, 100, 100, 0);
    SavedInvoice s{sales()};
    s.invoice.party = QStringLiteral("mine");
    // The window showed no header, yet one written by another window or copy exists now.
    s.headerShown = false;
    exec(QStringLiteral("INSERT INTO t6 (fn, bn) VALUES (1, 'other')"));
    const QString before = ledgerImage();
    // The save reports ChangedMeanwhile and writes nothing, leaving the other header as it was.
    QCOMPARE(ledger::saveInvoice(s), SaveOutcome::ChangedMeanwhile);
    QCOMPARE(ledgerImage(), before);
    QCOMPARE(value(QStringLiteral("SELECT group_concat(bn) FROM t6")).toString(), QStringLiteral("other"));
    s.headerShown = true;  // the window shows it now
    // Once the header is shown, the save updates it.
    QCOMPARE(ledger::saveInvoice(s), SaveOutcome::Updated);
    exec(QStringLiteral("DELETE FROM t6"));
    const QString saved = ledgerImage();
    // With the header deleted since, the save does not recreate it.
    QCOMPARE(ledger::saveInvoice(s), SaveOutcome::ChangedMeanwhile);
    QCOMPARE(ledgerImage(), saved);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t6")).toInt(), 0);
  }

  // The close step's purge takes this copy's own unsaved lines, and a cut-off run's leftovers
  // while no other copy runs and none works on the number; never another copy's.
  void purgeTakesNoOtherCopysLines_data() {
    QTest::addColumn<bool>("own");        // this copy works on the number
    QTest::addColumn<bool>("otherCopy");  // another copy runs
    QTest::addColumn<bool>("marked");     // another copy works on the number
    QTest::addColumn<bool>("purged");
    // Leftovers are purged when nothing else runs and nothing is marked. Another copy running, or
    // a mark on 1 even with no copy seen running, keeps them.
    QTest::newRow("leftover, alone") << false << false << false << true;
    QTest::newRow("leftover, another copy runs") << false << true << false << false;
    QTest::newRow("another copy's lines") << false << true << true << false;
    QTest::newRow("marked by a copy not seen running") << false << false << true << false;
    // Lines under a number this copy took are purged even with another copy running.
    QTest::newRow("own lines, another copy runs") << true << true << false << true;
  }
  void purgeTakesNoOtherCopysLines() {
    QFETCH(bool, own);
    QFETCH(bool, otherCopy);
    QFETCH(bool, marked);
    QFETCH(bool, purged);
    testsupport::ProgramFolder pf;
    Copies copies(otherCopy);
    if (marked) QVERIFY(copies.otherMarks.take(kind::Sale, 1));
    // Taking the number makes the lines this copy's own.
    if (own) QVERIFY(takeNumber(Headers::Sales, QStringLiteral("1")));
    saleLine(QStringLiteral("g"), -1, 100, 100, 0);
    saleLine(QStringLiteral("g"), -1, 100, 100, 0);
    // A refused purge reports NotOurs and leaves both lines.
    QCOMPARE(purgeUnsaved(Headers::Sales, QStringLiteral("1")), purged ? PurgeOutcome::Purged : PurgeOutcome::NotOurs);
    QCOMPARE(rowCount(), purged ? 0 : 2);
  }

  // The save, a line's add, change or deletion, the deletion of the invoice and the purge write only
  // while the invoice stands as the window shows it: its header (none for the purge's unsaved
  // lines) and its rows, every field, as they were read. A change since (by another copy) refuses
  // them, nothing written; a commit that leaves the invoice as it was lets them through, also when
  // a purchase invoice has the same number. Nothing left under the number leaves the purge nothing
  // to do.
  void writesCheckWhatIsShown_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("since");
    QTest::addColumn<QString>("expected");  // "done", "refused" or "nothing" (the purge)
    // Every write meets each kind of change since the read. The header's fields are varied only
    // for writes on a saved invoice.
    for (const char* write : {"save", "add", "change", "delete", "delete invoice", "purge"}) {
      const bool purge = qstrcmp(write, "purge") == 0;
      QTest::addRow("%s, nothing", write) << write << "nothing"
                                          << "done";
      QTest::addRow("%s, unrelated commit", write) << write << "unrelated commit"
                                                   << "done";
      for (const char* since : {"row added", "row changed", "a row's address changed", "row removed",
                                "last row removed", "rows rebuilt under new ids"})
        QTest::addRow("%s, %s", write, since) << write << since << "refused";
      // With the invoice deleted, the purge has nothing left to do, and the other writes are
      // refused.
      QTest::addRow("%s, invoice deleted", write) << write << "invoice deleted" << (purge ? "nothing" : "refused");
      if (!purge)
        for (const char* field : {"date", "buyer", "address", "marketer"})
          QTest::addRow("%s, header's %s changed", write, field)
              << write << QStringLiteral("header's %1 changed").arg(field) << "refused";
    }
  }
  void writesCheckWhatIsShown() {
    QFETCH(QString, write);
    QFETCH(QString, since);
    QFETCH(QString, expected);
    testsupport::ProgramFolder pf;
    const store::RunningCopy thisCopy;
    const bool saved = write != QLatin1String("purge");
    // This copy holds number 1, so the purge treats the lines as its own.
    QVERIFY(takeNumber(Headers::Sales, QStringLiteral("1")));
    // A purchase invoice of the same number, which no sales write reads.
    exec(
        QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, sn, khph) "
                       "VALUES ('1', 'g', 5, 1, 5, 5, 0, '1403/01/01', 'S', 1)"));
    exec(QStringLiteral("INSERT INTO t4 (fn, da, sn, ad) VALUES (1, '1403/01/01', 'S', 'elsewhere')"));
    // Three goods lines of 100, 200 and 300, which the case addresses by id as first, first + 1
    // and first + 2.
    saleLine(QStringLiteral("g"), -1, 100, 100, 0);
    saleLine(QStringLiteral("h"), -2, 200, 0, 200);
    saleLine(QStringLiteral("k"), -3, 300, 300, 0);
    // The purge works on unsaved lines, so that case gets no header.
    if (saved) exec(QStringLiteral("INSERT INTO t6 (fn, da, bn, ad) VALUES (1, '1403/01/01', 'B', 'addr')"));
    Rebuild r = sales();
    r.tax = since != QLatin1String("last row removed");  // that invoice ends with a goods line
    QVERIFY(rebuildDiscountAndTax(r));
    const ShownInvoice shown = readInvoice(Headers::Sales, QStringLiteral("1"));
    QVERIFY(shown.readAt);
    QCOMPARE(shown.header.has_value(), saved);
    // Three goods lines, plus a tax row of 9 % of 600, that is 54, when tax is on.
    QCOMPARE(shown.rows.size(), r.tax ? 4 : 3);
    // The line of "g" is first, first + 1 is the line of "h", and first + 2 is that of "k".
    const qint64 first = shown.rows.first().id;
    if (since == QLatin1String("unrelated commit")) exec(QStringLiteral("INSERT INTO t1 (co, pn) VALUES (9, 'P')"));
    if (since == QLatin1String("row added")) saleLine(QStringLiteral("g"), -1, 100, 100, 0);
    // Changing one field of one row, even just its address, must be enough to refuse.
    if (since == QLatin1String("row changed")) exec(QStringLiteral("UPDATE t5 SET ra = 1 WHERE id = ?"), {first + 1});
    if (since == QLatin1String("a row's address changed"))
      exec(QStringLiteral("UPDATE t5 SET ad = 'moved' WHERE id = ?"), {first + 1});
    if (since == QLatin1String("row removed")) exec(QStringLiteral("DELETE FROM t5 WHERE id = ?"), {first + 2});
    // With tax off, the "k" line is the last row. Removing it leaves the invoice ending on another
    // goods line.
    if (since == QLatin1String("last row removed")) exec(QStringLiteral("DELETE FROM t5 WHERE id = ?"), {first + 2});
    // The derived rows are rebuilt with equal contents but under new ids. The row count is the
    // same, yet the writes must refuse.
    if (since == QLatin1String("rows rebuilt under new ids")) {
      QVERIFY(clearDiscountAndTax(QStringLiteral("1"), kind::Sale));
      QVERIFY(rebuildDiscountAndTax(r));
      QCOMPARE(invoiceRows(QStringLiteral("1"), kind::Sale).size(), shown.rows.size());
    }
    if (since == QLatin1String("invoice deleted")) {
      exec(QStringLiteral("DELETE FROM t6"));
      exec(QStringLiteral("DELETE FROM t5 WHERE khph = 2"));
    }
    // One field of the header alone, its rows as they were.
    const QHash<QString, QString> headerChange{
        {QStringLiteral("header's date changed"), QStringLiteral("UPDATE t6 SET da = '1403/02/02'")},
        {QStringLiteral("header's buyer changed"), QStringLiteral("UPDATE t6 SET bn = 'C'")},
        {QStringLiteral("header's address changed"), QStringLiteral("UPDATE t6 SET ad = 'moved'")},
        {QStringLiteral("header's marketer changed"), QStringLiteral("UPDATE t6 SET bazaryab = 'M'")}};
    if (headerChange.contains(since)) exec(headerChange.value(since));
    // Taken after the change made since the read, so a refused write must leave exactly this
    // image.
    const QString before = ledgerImage();
    const QString headers =
        value(QStringLiteral("SELECT group_concat(fn || da || bn || ad || IFNULL(bazaryab, '')) FROM t6")).toString();
    QString outcome;
    // Any outcome other than done or refused reads as "other", which matches no expected value.
    const auto say = [&](bool done, bool refused) { outcome = done ? "done" : refused ? "refused" : "other"; };
    if (write == QLatin1String("save")) {
      SavedInvoice s{r};
      s.headerShown = saved;
      s.shown = shown;
      const SaveOutcome o = ledger::saveInvoice(s);
      say(o == SaveOutcome::Updated, o == SaveOutcome::ChangedMeanwhile);
    } else if (write == QLatin1String("add")) {
      NewLine add = lineShownWithoutHeader();
      // The add goes by the read invoice instead of a list shown without a header.
      add.shownWithoutHeader.reset();
      add.shown = shown;
      const WriteOutcome o = addLine(add).outcome;
      say(o == WriteOutcome::Done, o == WriteOutcome::ChangedMeanwhile);
    } else if (write == QLatin1String("change")) {
      // Changes the "g" line to 5 pieces at 1, for 5.
      ChangedLine c{r, first, QStringLiteral("g"), 5, QString(), 1, 5};
      c.shown = shown;
      const WriteOutcome o = ledger::changeLine(c).outcome;
      say(o == WriteOutcome::Done, o == WriteOutcome::ChangedMeanwhile);
    } else if (write == QLatin1String("delete")) {
      const WriteOutcome o = deleteLine(r, first, shown).outcome;
      say(o == WriteOutcome::Done, o == WriteOutcome::ChangedMeanwhile);
    } else if (write == QLatin1String("delete invoice")) {
      const WriteOutcome o = deleteInvoice(Headers::Sales, QStringLiteral("1"), shown).outcome;
      say(o == WriteOutcome::Done, o == WriteOutcome::ChangedMeanwhile);
    } else {
      const PurgeOutcome o = purgeUnsaved(Headers::Sales, QStringLiteral("1"), shown);
      say(o == PurgeOutcome::Purged, o == PurgeOutcome::ChangedMeanwhile);
      // The purge's Nothing is an outcome of its own.
      if (o == PurgeOutcome::Nothing) outcome = QStringLiteral("nothing");
    }
    QCOMPARE(outcome, expected);
    // A refusal, or a purge with nothing to do, must leave the ledger and the headers as they
    // were.
    if (expected != QLatin1String("done")) {
      QCOMPARE(ledgerImage(), before);
      QCOMPARE(
          value(QStringLiteral("SELECT group_concat(fn || da || bn || ad || IFNULL(bazaryab, '')) FROM t6")).toString(),
          headers);
    }
    // The purchase invoice of the same number is never touched.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t5 WHERE khph = 1 AND fn = '1' AND sn = 'S'")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t4 WHERE sn = 'S'")).toInt(), 1);
  }

  void deleteAndPurge() {
    testsupport::ProgramFolder pf;
    saleLine(QStringLiteral("g"), -1, 100, 100, 0);
    // A purchase row and a row of kind 3 under the same number, which neither the deletion nor the
    // purge touches.
    exec(QStringLiteral("INSERT INTO t5 (fn, pn, qu, khph) VALUES ('1', 'g', 5, 1)"));
    exec(QStringLiteral("INSERT INTO t5 (fn, ra, bn, khph) VALUES ('1', 5, 'B', 3)"));
    // With no header, deleting the invoice finds nothing and removes no row.
    QCOMPARE(deleteInvoice(Headers::Sales, QStringLiteral("1")).outcome, WriteOutcome::NotFound);
    QCOMPARE(rowCount(), 3);
    // The unsaved sales line goes, and the other two rows stay.
    QCOMPARE(purgeUnsaved(Headers::Sales, QStringLiteral("1")), PurgeOutcome::Purged);
    QCOMPARE(rowCount(), 2);
    saleLine(QStringLiteral("g"), -1, 100, 100, 0);
    exec(QStringLiteral("INSERT INTO t6 (fn, bn) VALUES (1, 'B')"));
    // A header now exists, so the purge reports Saved and removes nothing.
    QCOMPARE(purgeUnsaved(Headers::Sales, QStringLiteral("1")), PurgeOutcome::Saved);
    QCOMPARE(rowCount(), 3);
    // Deleting the saved invoice removes its sales line and its header.
    QVERIFY(deleteInvoice(Headers::Sales, QStringLiteral("1")).ok());
    QCOMPARE(rowCount(), 2);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM t6")).toInt(), 0);
  }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(InvoiceWritesTest)
#include "tst_invoice_writes.moc"

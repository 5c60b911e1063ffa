// The profit fills against a plain transcription of their row-by-row scans: invoice numbers
// that read as numbers only in part or not at all, other kinds whose description reads as the
// number, discount and tax rows, and expenses on both ends of the range and outside it.
#include <QtTest>

#include "base/numbers.h"
#include "reports/stock/report_rules.h"
#include "session/date_service.h"
#include "store/query.h"
#include "support/fixture.h"
#include "support/report_capture.h"
#include "support/through_indexes.h"
#include "support/test_main.h"

using testsupport::farRowsWhenAsked;
using testsupport::insertRow;
using testsupport::rowsText;
using testsupport::sameRows;
using testsupport::tableRows;

namespace {

const QVariant kNone = QVariant(QMetaType::fromType<QString>());

// One ledger row: fn, pn, khph, off, tax, mo, da; the rest follows from the row's place.
void ledgerRow(const QVariant& fn, const QString& pn, const QVariant& khph, const QVariant& off, const QVariant& tax,
               const QVariant& mo, const QString& da = QStringLiteral("1403/03/01")) {
  // The counter gives every row its own bn, qu, m and rkh. Row n gets "buyer n", qu -n, m 100n and
  // rkh 80n, so the third row reads buyer 3, -3, 300, 240. Copied rows can therefore be told apart
  // when sameRows compares them.
  static int n = 0;
  ++n;
  QVERIFY(insertRow(QStringLiteral("t5"), {"fn", "pn", "khph", "off", "tax", "mo", "da", "bn", "qu", "m", "rkh"},
                    {fn, pn, khph, off, tax, mo, da, QStringLiteral("buyer %1").arg(n), -n, 100 * n, 80 * n}));
}

void edgeLedger() {
  const QString line = QStringLiteral("كالا");
  const QString discount = QStringLiteral("تخفيف");
  // These texts differ in how much of them reads as a number. numbersScan ranks each one by
  // base::leadingNumber and datesScan tests it with base::isNumber, so which of them land in a
  // range is decided by those two functions on both sides of the comparison.
  for (const char* fn : {"12", "012", "12abc", " 12", "1 2", "12/3", "13"}) ledgerRow(QString::fromLatin1(fn), line, 2, 0, 0, 500);
  ledgerRow(QStringLiteral("۱۲"), line, 2, 0, 0, 500);
  // A row with no invoice number: inRange rejects a null fn, so this row enters no number range.
  // datesScan skips it as well.
  ledgerRow(kNone, line, 2, 0, 0, 500);
  // With the row below, the discounts of 12 give d = -100 + -50 = -150. byNumbers checks that
  // figure at filled[0][9].
  ledgerRow(QStringLiteral("12"), discount, 2, 1, 0, -100);
  ledgerRow(QStringLiteral("12"), discount, 2, 1, 0, -50);
  ledgerRow(QStringLiteral("12"), discount, 2, 1, 0, kNone);        // no amount adds nothing
  // The tax row has tax 1, so it fails is(r.tax, 0) and is never printed as a line. Its off is 0,
  // so it is not added to the discount total either.
  ledgerRow(QStringLiteral("12"), QStringLiteral("ماليات"), 2, 0, 1, 45);
  // Kind 1 fails is(r.khph, 2) in every scan, so the same number 12 adds neither a line nor a
  // discount.
  ledgerRow(QStringLiteral("12"), line, 1, 0, 0, 700);              // a purchase of the same number
  ledgerRow(QStringLiteral("12 بابت"), QString(), 3, 0, 0, kNone);  // a receipt whose text reads 12
  // This discount is dated one day past the "this year" end, so datesScan leaves its -7 out. For
  // "a range" 1..20, numbersScan adds it to 12's, giving d = -100 - 50 - 7 = -157.
  ledgerRow(QStringLiteral("13"), discount, 2, 1, 0, -7, QStringLiteral("1403/05/11"));
  // Rows 14, 15 and 16 sit on the first day, the last day and one day before "this year". Only
  // "all dates" takes 16.
  ledgerRow(QStringLiteral("14"), line, 2, 0, 0, 500, QStringLiteral("1403/01/01"));
  ledgerRow(QStringLiteral("15"), line, 2, 0, 0, 500, QStringLiteral("1403/05/10"));
  ledgerRow(QStringLiteral("16"), line, 2, 0, 0, 500, QStringLiteral("1402/12/29"));
  const QStringList fields{"costn", "da", "m"};
  // The expenses on 1403/01/01 and 1403/05/10 give 10 + 20 = 30 for "this year". The 40 and 80
  // rows lie one day outside each end.
  QVERIFY(insertRow(QStringLiteral("t18"), fields, {QStringLiteral("هزينه آب"), QStringLiteral("1403/01/01"), 10}));
  QVERIFY(insertRow(QStringLiteral("t18"), fields, {QStringLiteral("هزينه برق"), QStringLiteral("1403/05/10"), 20}));
  QVERIFY(insertRow(QStringLiteral("t18"), fields, {QStringLiteral("هزينه آب"), QStringLiteral("1403/05/11"), 40}));
  QVERIFY(insertRow(QStringLiteral("t18"), fields, {QStringLiteral("هزينه گاز"), QStringLiteral("1402/12/29"), 80}));
  // A date without leading zeros and one with no such month. Whether they fall in range is left to
  // DateService::CompareDates, which the scan uses, so the fill has to agree with it.
  ledgerRow(QStringLiteral("21"), line, 2, 0, 0, 500, QStringLiteral("1403/3/2"));
  ledgerRow(QStringLiteral("22"), line, 2, 0, 0, 500, QStringLiteral("1403/13/40"));
  QVERIFY(insertRow(QStringLiteral("t18"), fields, {QStringLiteral("هزينه آب"), QStringLiteral("1403/3/2"), 160}));
  // An expense date in Persian digits and an empty one. inDates only rejects null, so both are
  // judged by CompareDates.
  QVERIFY(insertRow(QStringLiteral("t18"), fields, {QStringLiteral("هزينه آب"), QStringLiteral("۱۴۰۲/۰۲/۰۱"), 320}));
  QVERIFY(insertRow(QStringLiteral("t18"), fields, {QStringLiteral("هزينه آب"), QString(""), 640}));
  farRowsWhenAsked();
}

// The field order must match the column list read at the next function, because the rows are built
// by position.
struct Row {
  QVariant fn, bn, da, pn, qu, m, rkh, mo, khph, off, tax;
};
QList<Row> ledger() {
  QList<Row> out;
  for (const QVariantList& r : tableRows(QStringLiteral("t5"), {"fn", "bn", "da", "pn", "qu", "m", "rkh", "mo", "khph", "off", "tax"}))
    out << Row{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10]};
  return out;
}

// A null field fails even when n is 0, so a missing off or tax keeps the row out instead of
// counting as 0.
bool is(const QVariant& v, int n) { return !v.isNull() && v.toDouble() == n; }
double lead(const QVariant& v) { return base::leadingNumber(v.toString()); }
// Both ends are inclusive, and a null date fails. With from = to = 1403/05/10, only rows dated
// that day pass.
bool inDates(const QVariant& da, const QString& from, const QString& to) {
  const session::DateService s;
  return !da.isNull() && s.CompareDates(da.toString(), from) >= 0 && s.CompareDates(to, da.toString()) >= 0;
}

// Two passes over the ledger. The first adds the amounts of the kind-2 discount rows in range into
// d. The second emits each plain kind-2 line in range, each carrying the same d, the typed texts
// and today. If f or t is empty, inRange is false for every row and nothing is emitted.
QList<QVariantList> numbersScan(const QString& fnf, const QString& fne, std::optional<double> f, std::optional<double> t) {
  auto inRange = [&](const QVariant& fn) { return f && t && !fn.isNull() && lead(fn) >= *f && lead(fn) <= *t; };
  double d = 0;
  for (const Row& r : ledger())
    if (inRange(r.fn) && is(r.off, 1) && is(r.khph, 2) && !r.mo.isNull()) d = lead(r.mo) + d;
  QList<QVariantList> out;
  for (const Row& r : ledger())
    if (inRange(r.fn) && is(r.khph, 2) && is(r.off, 0) && is(r.tax, 0))
      out << QVariantList{r.fn, fnf, fne, r.bn, r.da, r.pn, r.qu, r.m, r.rkh, d, testsupport::ProgramFolder::today()};
  return out;
}

// e totals the t18 expenses dated in range, and d the discount rows in range. A line needs its
// whole fn to read as a number through base::isNumber, not only its start as in numbersScan.
QList<QVariantList> datesScan(const QString& from, const QString& to) {
  double e = 0, d = 0;
  for (const QVariantList& x : tableRows(QStringLiteral("t18"), {"da", "m"}))
    if (inDates(x[0], from, to) && !x[1].isNull()) e = lead(x[1]) + e;
  for (const Row& r : ledger())
    if (inDates(r.da, from, to) && is(r.off, 1) && is(r.khph, 2) && !r.mo.isNull()) d = lead(r.mo) + d;
  QList<QVariantList> out;
  for (const Row& r : ledger())
    if (!r.fn.isNull() && base::isNumber(r.fn.toString()) && is(r.khph, 2) && inDates(r.da, from, to) && is(r.off, 0) &&
        is(r.tax, 0))
      out << QVariantList{r.fn, from, to, r.da, r.bn, r.pn, r.qu, r.m, r.rkh, d, e, testsupport::ProgramFolder::today()};
  return out;
}



}  // namespace

class TestProfitRules : public QObject {
  Q_OBJECT

 private slots:
  // Every fill twice: its rows read in table order, and found through the indexes.
  void initTestCase_data() { testsupport::readInOrderAndThroughIndexes(); }

  void byNumbers_data() {
    QTest::addColumn<QString>("fnf");
    QTest::addColumn<QString>("fne");
    QTest::addColumn<int>("rows");
    QTest::newRow("one invoice") << "12" << "12" << 7;
    QTest::newRow("leading zero") << "012" << "012" << 7;
    // 1..20 takes in 13, 14, 15 and 16 beside the rows of 12, giving 11 lines.
    QTest::newRow("a range") << "1" << "20" << 11;
    QTest::newRow("no number") << "12/3" << "12" << 0;
    QTest::newRow("twenty digits") << "12345678901234567890" << "99999999999999999999" << 0;
  }
  void byNumbers() {
    QFETCH(QString, fnf);
    QFETCH(QString, fne);
    QFETCH(int, rows);
    testsupport::ProgramFolder folder;
    edgeLedger();
    // The same parsed bounds go to the fill and to the scan, so a text that fails to parse is
    // judged the same way by both.
    const auto f = base::parseNumber(fnf), t = base::parseNumber(fne);
    QVERIFY(reports::stock::fillProfitByNumbers(fnf, fne, f, t));
    // The column order follows numbersScan's output, so index 9, "off", holds the discount total.
    const QList<QVariantList> filled =
        tableRows(QStringLiteral("t13"), {"fn", "fnf", "fne", "bn", "da", "pn", "qu", "mf", "mk", "off", "cda"});
    const QList<QVariantList> scanned = numbersScan(fnf, fne, f, t);
    QVERIFY2(sameRows(filled, scanned), qPrintable(rowsText(filled) + "\n--- scan:\n" + rowsText(scanned)));
    QCOMPARE(filled.size(), rows);
    // Only "one invoice" and "leading zero" expect 7 rows, and both carry the total of 12's two
    // discounts.
    if (rows == 7) QCOMPARE(filled[0][9].toDouble(), -150.0);  // both discount rows of 12
  }

  void byDates_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("this year") << "1403/01/01" << "1403/05/10";
    QTest::newRow("one day") << "1403/05/10" << "1403/05/10";
    QTest::newRow("all dates") << "1300/01/01" << "1499/12/29";
  }
  void byDates() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    testsupport::ProgramFolder folder;
    edgeLedger();
    QVERIFY(reports::stock::fillProfitByDates(from, to));
    const QList<QVariantList> filled = tableRows(
        QStringLiteral("t14"), {"fn", "df", "de", "da", "bn", "pn", "qu", "mf", "mk", "off", "costn", "cda"});
    const QList<QVariantList> scanned = datesScan(from, to);
    QVERIFY2(sameRows(filled, scanned), qPrintable(rowsText(filled) + "\n--- scan:\n" + rowsText(scanned)));
    // Only this case pins a count and an expense total; the other cases rest on equality with the
    // scan.
    if (QTest::currentDataTag() == QLatin1String("this year")) {
      QCOMPARE(filled.size(), 7);                    // 12, 012, " 12", 13, ۱۲, 14, 15
      QCOMPARE(filled[0][10].toDouble(), 30.0);      // the expenses on both ends
    }
  }
};

SHOP_TEST_MAIN(TestProfitRules)
#include "tst_profit_rules.moc"

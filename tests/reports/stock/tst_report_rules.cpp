// The sales and stock fills against a plain transcription of the reports' row-by-row scans, over
// a ledger of edge rows: fields with no value, discount and tax rows, other kinds, dates that are
// empty, masked, invalid, padded or in Persian digits, both ends of the range, names that differ
// by a trailing blank or a letter form, an empty name, and the order of the rows.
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
const QString kRice = QStringLiteral("برنج");
const QString kRiceBlank = QStringLiteral("برنج ");
const QString kArabicKaf = QStringLiteral("كالا");
const QString kPersianKaf = QStringLiteral("کالا");
const QString kApostrophe = QStringLiteral("O'Neil");

// One ledger row: pn, bn, fn, qu, mo, da, khph, off, tax.
void ledgerRow(const QVariant& pn, const QVariant& da, const QVariant& khph, const QVariant& off, const QVariant& tax,
               const QVariant& qu = -1, const QVariant& fn = QStringLiteral("1")) {
  static int n = 0;
  ++n;
  QVERIFY(insertRow(QStringLiteral("t5"), {"pn", "bn", "fn", "qu", "mo", "da", "khph", "off", "tax"},
                    {pn, QStringLiteral("buyer %1").arg(n), fn, qu, 1000 * n, da, khph, off, tax}));
}

void edgeLedger() {
  for (const QString& g : {kRice, kRiceBlank, kArabicKaf, kPersianKaf, kApostrophe, QStringLiteral("never moved")})
    QVERIFY(insertRow(QStringLiteral("t3"), {"pn"}, {g}));
  ledgerRow(kPersianKaf, "1403/05/10", 2, 0, 0, -3);              // on the last day
  ledgerRow(kRice, "1403/02/01", 2, 0, 0, -4);
  ledgerRow(kRice, "1403/02/01", 1, 0, 0, 10);                    // purchase
  ledgerRow(kRiceBlank, "1403/03/01", 2, 0, 0, -2.5);
  ledgerRow(kArabicKaf, "1403/01/01", 2, 0, 0, -1);               // on the first day
  ledgerRow(QStringLiteral("تخفيف"), "1403/02/01", 2, 1, 0, 0);   // discount row
  ledgerRow(QStringLiteral("ماليات بر ارزش افزوده"), "1403/02/01", 2, 0, 1, 0);
  ledgerRow(kRice, "1403/02/01", 2, 1, 1);                        // both flags
  ledgerRow(kRice, "1403/02/01", kNone, 0, 0);                    // no kind
  ledgerRow(kRice, "1403/02/01", 2, kNone, 0);
  ledgerRow(kRice, "1403/02/01", 2, 0, kNone);
  ledgerRow(kNone, "1403/02/01", 3, 0, 0, kNone, QStringLiteral("12 cash"));
  ledgerRow(kRice, kNone, 2, 0, 0);
  ledgerRow(kRice, "", 2, 0, 0);
  ledgerRow(kRice, "____/__/__", 2, 0, 0);
  ledgerRow(kRice, "1404/12/30", 2, 0, 0);
  ledgerRow(kRice, "1403/05/10 ", 2, 0, 0);
  ledgerRow(kRice, QStringLiteral("۱۴۰۳/۰۴/۰۱"), 2, 0, 0, -6);
  ledgerRow(kRice, "1402/12/29", 2, 0, 0);
  ledgerRow(kRice, "1403/05/11", 2, 0, 0);
  ledgerRow(QString(""), "1403/02/02", 2, 0, 0, -7);
  ledgerRow(kApostrophe, "1403/02/02", 2, 0, 0, -8);
  ledgerRow(kApostrophe, "1403/02/02", 1, 0, 0, kNone);            // no quantity adds nothing
  ledgerRow(kRice, "1403/3/2", 2, 0, 0);                           // no leading zeros
  ledgerRow(kRice, "1403/13/40", 2, 0, 0);                         // no such day
  farRowsWhenAsked();
}

// The ledger as the scans read it, in table order.
struct LedgerRow {
  QVariant pn, bn, fn, qu, mo, da, khph, off, tax;
};
QList<LedgerRow> ledger() {
  QList<LedgerRow> out;
  for (const QVariantList& r :
       tableRows(QStringLiteral("t5"), {"pn", "bn", "fn", "qu", "mo", "da", "khph", "off", "tax"}))
    out << LedgerRow{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]};
  return out;
}

// A kind or flag compared as a number; a field with no value fails.
bool is(const QVariant& v, int n) { return !v.isNull() && v.toDouble() == n; }
bool sameText(const QVariant& v, const QString& text) { return !v.isNull() && v.toString() == text; }

bool inRange(const QVariant& da, const QString& from, const QString& to) {
  const session::DateService dates;
  return !da.isNull() && dates.CompareDates(da.toString(), from) >= 0 && dates.CompareDates(to, da.toString()) >= 0;
}

QList<QVariantList> salesScan(const std::optional<QString>& goods, const QString& from, const QString& to) {
  QList<QVariantList> out;
  for (const LedgerRow& r : ledger()) {
    if (goods && !sameText(r.pn, *goods)) continue;
    if (!is(r.off, 0) || !is(r.tax, 0) || !is(r.khph, 2)) continue;
    if (!inRange(r.da, from, to)) continue;
    out << QVariantList{testsupport::ProgramFolder::today(), r.pn, r.bn, r.fn, r.qu, r.da, r.mo, from, to};
  }
  return out;
}

// The running total of one name: each counting row adds the leading-number value of its qu.
QVariant stockOf(const QString& name) {
  QVariant total = 0;
  for (const LedgerRow& r : ledger())
    if (sameText(r.pn, name) && !r.qu.isNull())
      total = base::leadingNumber(r.qu.toString()) + base::leadingNumber(total.toString());
  return total;
}

QList<QVariantList> stockScan(const std::optional<QString>& goods) {
  const QString today = testsupport::ProgramFolder::today();
  if (goods) return {{today, 0, *goods, stockOf(*goods), 0}};
  QList<QVariantList> out;
  for (const QVariantList& g : tableRows(QStringLiteral("t3"), {"pn"}))
    out << QVariantList{today, 0, g[0], stockOf(g[0].toString()), 0};
  return out;
}



}  // namespace

class TestReportRules : public QObject {
  Q_OBJECT

 private slots:
  // Every fill twice: its rows read in table order, and found through the indexes.
  void initTestCase_data() { testsupport::readInOrderAndThroughIndexes(); }

  void salesFill_data() {
    QTest::addColumn<QString>("goods");  // "*": all goods
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("all, this year") << "*" << "1403/01/01" << "1403/05/10";
    QTest::newRow("all, all dates") << "*" << "1300/01/01" << "1499/12/29";
    QTest::newRow("one") << kRice << "1403/01/01" << "1403/05/10";
    QTest::newRow("trailing blank") << kRiceBlank << "1403/01/01" << "1403/05/10";
    QTest::newRow("arabic kaf") << kArabicKaf << "1403/01/01" << "1403/05/10";
    QTest::newRow("persian kaf") << kPersianKaf << "1403/01/01" << "1403/05/10";
    QTest::newRow("apostrophe") << kApostrophe << "1403/01/01" << "1403/05/10";
    QTest::newRow("empty name") << "" << "1403/01/01" << "1403/05/10";
    QTest::newRow("reversed range") << "*" << "1403/05/10" << "1403/01/01";
    QTest::newRow("one day") << "*" << "1403/02/01" << "1403/02/01";
  }
  void salesFill() {
    QFETCH(QString, goods);
    QFETCH(QString, from);
    QFETCH(QString, to);
    testsupport::ProgramFolder folder;
    edgeLedger();
    QVERIFY(insertRow(QStringLiteral("t11"), {"pn"}, {QStringLiteral("previous print")}));
    const std::optional<QString> g = goods == QStringLiteral("*") ? std::nullopt : std::optional<QString>(goods);
    QVERIFY(reports::stock::fillSalesReport(g, from, to));
    const QList<QVariantList> filled =
        tableRows(QStringLiteral("t11"), {"cda", "pn", "sn", "fn", "qu", "da", "mo", "df", "de"});
    const QList<QVariantList> scanned = salesScan(g, from, to);
    QVERIFY2(sameRows(filled, scanned), qPrintable(rowsText(filled) + "\n--- scan:\n" + rowsText(scanned)));
    if (QTest::currentDataTag() == QLatin1String("all, this year")) QCOMPARE(filled.size(), 7);
  }

  void stockFill_data() {
    QTest::addColumn<QString>("goods");
    QTest::newRow("all goods") << "*";
    QTest::newRow("one") << kRice;
    QTest::newRow("trailing blank") << kRiceBlank;
    QTest::newRow("never moved") << "never moved";
    QTest::newRow("empty name") << "";
    QTest::newRow("not a goods item") << "nothing";
  }
  void stockFill() {
    QFETCH(QString, goods);
    testsupport::ProgramFolder folder;
    edgeLedger();
    const std::optional<QString> g = goods == QStringLiteral("*") ? std::nullopt : std::optional<QString>(goods);
    QVERIFY(reports::stock::fillStockReport(g));
    const QList<QVariantList> filled = tableRows(QStringLiteral("t15"), {"cda", "co", "pn", "inven", "un"});
    const QList<QVariantList> scanned = stockScan(g);
    QVERIFY2(sameRows(filled, scanned), qPrintable(rowsText(filled) + "\n--- scan:\n" + rowsText(scanned)));
  }

  // One row per goods item in t3 order; never moved: 0, not left out; sold only: negative.
  void stockFigures() {
    testsupport::ProgramFolder folder;
    edgeLedger();
    QVERIFY(reports::stock::fillStockReport(std::nullopt));
    const QList<QVariantList> rows = tableRows(QStringLiteral("t15"), {"pn", "inven"});
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows[0][0].toString(), kRice);
    QCOMPARE(rows[5], (QVariantList{QStringLiteral("never moved"), 0.0}));
    QCOMPARE(rows[3][1].toDouble(), -3.0);
  }

  // A work table that cannot be written: false, and nothing else changes.
  void fillRefused() {
    testsupport::ProgramFolder folder;
    edgeLedger();
    QVERIFY(store::exec(store::File::Data, QStringLiteral("ALTER TABLE t11 RENAME TO t11x")));
    QVERIFY(!reports::stock::fillSalesReport(std::nullopt, QStringLiteral("1403/01/01"), QStringLiteral("1403/05/10")));
  }
};

SHOP_TEST_MAIN(TestReportRules)
#include "tst_report_rules.moc"

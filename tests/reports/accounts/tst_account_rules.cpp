// The statement, person-lines and marketer fills: the statement's mapping of one posting to its
// line, case by case; each fill against a plain transcription of its report's row-by-row scan
// over a ledger of edge rows (fields with no value, both flags, other kinds, odd dates, names
// that differ by a blank or a letter form, an empty name, the order of the rows).
#include <QtTest>

#include "base/numbers.h"
#include "reports/accounts/account_report_rules.h"
#include "session/date_service.h"
#include "store/query.h"
#include "support/fixture.h"
#include "support/report_capture.h"
#include "support/through_indexes.h"
#include "support/test_main.h"

using reports::accounts::PartyKind;
using testsupport::farRowsWhenAsked;
using testsupport::insertRow;
using testsupport::tableRows;

namespace {

// A string-typed QVariant holding no value: it is null, so is, below, above and sameText all fail
// on it, and a row built with it gets no value in that column.
const QVariant kNone = QVariant(QMetaType::fromType<QString>());
// kAli and kAliBlank differ only by a trailing blank, kArabicKaf and kPersianKaf only by the kaf's
// letter form; the scans compare text exactly, so each spelling counts as its own person.
const QString kAli = QStringLiteral("علي");
const QString kAliBlank = QStringLiteral("علي ");
const QString kArabicKaf = QStringLiteral("كامران");
const QString kPersianKaf = QStringLiteral("کامران");
const QString kApostrophe = QStringLiteral("O'Neil");
// Put before the invoice number in the statement's fn column: the first for sales (kind 2) lines,
// the second for purchase (kind 1) lines.
const QString kSalesText = QStringLiteral("فاكتور فروش شماره :  ");
const QString kPurchaseText = QStringLiteral("فاكتور خريد شماره :  ");
// A range wide enough to hold every well-formed date in the edge ledger, used where a test wants
// no row dropped for its date.
const QString kAllDatesFrom = QStringLiteral("1300/01/01");
const QString kAllDatesTo = QStringLiteral("1499/12/29");

// One column order shared by insertRow, tableRows and Row::values; Row's members and ledger()'s
// indexes must follow it.
const QStringList kFields{"fn", "pn", "qu", "mo", "ba", "ra", "da", "bn", "sn", "bazaryab", "khph", "off", "tax"};

// One t5 row with every field a QVariant, so a column with no value stays null instead of becoming
// 0 or an empty text.
struct Row {
  QVariant fn, pn, qu, mo, ba, ra, da, bn, sn, bazaryab, khph, off, tax;
  QVariantList values() const { return {fn, pn, qu, mo, ba, ra, da, bn, sn, bazaryab, khph, off, tax}; }
};

// QVERIFY returns from add only, so a failed insert marks the test failed while the caller goes on
// adding rows.
void add(const Row& r) { QVERIFY(insertRow(QStringLiteral("t5"), kFields, r.values())); }

// Sales rows name the buyer in bn, purchase rows the seller in sn, cash rows the person in bn.
Row sale(const QVariant& bn, const QVariant& da, const QVariant& mo, const QVariant& ba, const QVariant& ra,
         const QVariant& off = 0, const QVariant& tax = 0, const QVariant& marketer = kNone) {
  // Kind 2, invoice "7", quantity -1, no seller; the marketer goes in bazaryab.
  return {QStringLiteral("7"), QStringLiteral("برنج"), -1, mo, ba, ra, da, bn, kNone, marketer, 2, off, tax};
}
Row purchase(const QVariant& sn, const QVariant& da, const QVariant& mo, const QVariant& ba, const QVariant& ra,
             const QVariant& off = 0, const QVariant& tax = 0) {
  // Kind 1, invoice "3", quantity 5, no buyer and no marketer.
  return {QStringLiteral("3"), QStringLiteral("عدس"), 5, mo, ba, ra, da, kNone, sn, kNone, 1, off, tax};
}
// The caller picks the kind (3 to 7); fn carries the number with its text, pn, qu and mo stay
// empty, and ba defaults to 0.
Row cash(int kind, const QVariant& bn, const QVariant& da, const QVariant& ra, const QVariant& ba = 0) {
  return {QStringLiteral("12 بابت"), kNone, kNone, kNone, ba, ra, da, bn, kNone, kNone, kind, 0, 0};
}

// Fills t5 with the rows every fill and scan run over; each test slot gets its own ProgramFolder,
// so the ledger is built fresh each time.
void edgeLedger() {
  store::Transaction tx;  // one commit for the whole ledger
  const QString d = QStringLiteral("1403/02/01");
  add(sale(kAli, d, 1000, 0, 1000, 0, 0, QStringLiteral("بازارياب 1")));
  add(sale(kAli, d, -50, 0, -50, 1, 0));                       // discount on credit
  add(sale(kAli, d, 90, 0, 90, 0, 1));                         // tax on credit
  add(sale(kAli, "1402/12/29", 70, 0, 70, 0, 1));              // tax before the range
  add(sale(kAli, "1402/11/01", -20, 0, -20, 1, 0));            // discount before the range
  add(sale(kAli, d, 500, 500, 0, 0, 0, QStringLiteral("بازارياب 1")));  // paid in cash: ra 0
  add(sale(kAli, d, -30, -30, -30, 1, 0));                     // cash discount: ra and ba below 0
  add(sale(kAli, d, 40, 0, 40, 1, 1));                         // both flags
  add(sale(kAliBlank, d, 300, 0, 300, 0, 0, QStringLiteral("بازارياب 1 ")));
  add(sale(kArabicKaf, "1403/01/01", 200, 0, 200, 0, 0, QStringLiteral("")));  // on the first day; no marketer
  add(sale(kPersianKaf, "1403/05/10", 250, 0, 250));           // on the last day
  add(sale(kApostrophe, d, 60, kNone, 60));                    // ba with no value
  add(sale(QStringLiteral(""), d, 80, 0, 80));                          // empty buyer
  // A date with no value, an empty one, a placeholder pattern, one with a trailing blank, one in
  // Persian digits and the day after the usual range end; the scans judge each through
  // DateService, so fill and scan must agree on all of them.
  add(sale(kAli, kNone, 10, 0, 10));
  add(sale(kAli, "", 10, 0, 10));
  add(sale(kAli, "____/__/__", 10, 0, 10));
  add(sale(kAli, "1403/05/10 ", 10, 0, 10));
  add(sale(kAli, QStringLiteral("۱۴۰۳/۰۴/۰۱"), 15, 0, 15));
  add(sale(kAli, "1403/05/11", 10, 0, 10));
  add(sale(kAli, d, 10, 0, 10, kNone, 0));                     // no flag value
  // A sale row whose khph has no value: none of the statement's ten tests can match it.
  add({QStringLiteral("7"), QStringLiteral("برنج"), -1, 10, 0, 10, d, kAli, kNone, kNone, kNone, 0, 0});  // no kind
  add(purchase(kAli, d, 800, 200, -600));
  add(purchase(kAli, d, 72, 0, -72, 0, 1));                    // tax on credit
  add(purchase(kAli, "1401/01/01", 33, 0, -33, 0, 1));
  add(purchase(kAli, d, -40, 0, 40, 1, 0));                    // discount on credit
  add(purchase(kAli, d, -40, -40, 0, 1, 0));                   // cash discount: ra 0
  add(purchase(kArabicKaf, d, 100, 0, -100));
  add(cash(3, kAli, d, -500));
  add(cash(3, kAli, d, 500));
  add(cash(6, kAli, d, 300));
  add(cash(4, kAli, d, -150));
  add(cash(5, kAliBlank, d, 150));
  // Kind 3 with no ra: the statement drops it; the next row has ra -5 but no ba, so the
  // cash-discount filter does not drop it.
  add(cash(3, kAli, d, kNone));
  add(cash(3, kAli, d, -5, kNone));
  add(cash(7, kAli, d, 40));
  // A buyer of "0": parseNumber gives 0, so the all-persons statement takes the name from sn,
  // which has no value here.
  add(cash(6, QStringLiteral("0"), d, 25));
  // Buyer "00" with kAli as seller: the all-persons statement names kAli; the next row does the
  // same with an empty buyer and kApostrophe.
  add({QStringLiteral("9"), kNone, kNone, kNone, 0, 45, d, QStringLiteral("00"), kAli, kNone, 6, 0, 0});
  add({QStringLiteral("9"), kNone, kNone, kNone, 0, 45, d, QStringLiteral(""), kApostrophe, kNone, 6, 0, 0});
  add(sale(kAli, "1403/3/2", 10, 0, 10, 0, 0, QStringLiteral("بازارياب 1")));  // no leading zeros
  add(sale(kAli, "1403/13/40", 10, 0, 10));                                    // no such day
  farRowsWhenAsked();
  // All rows are committed at once; a failed commit fails the test.
  QVERIFY(tx.commit());
}

// Reads t5 back in table order, so a scan sees every row present at call time, including rows
// added after edgeLedger.
QList<Row> ledger() {
  QList<Row> out;
  for (const QVariantList& r : tableRows(QStringLiteral("t5"), kFields))
    out << Row{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12]};
  return out;
}

// Numbers as numbers; a field with no value fails every test.
bool is(const QVariant& v, int n) { return !v.isNull() && v.toDouble() == n; }
// Comparisons on the value as a double; a null value makes each of them false, so "not below 0"
// and "0 or above" are different tests here.
bool below(const QVariant& v, int n) { return !v.isNull() && v.toDouble() < n; }
bool above(const QVariant& v, int n) { return !v.isNull() && v.toDouble() > n; }
bool sameText(const QVariant& v, const QString& text) { return !v.isNull() && v.toString() == text; }

// Inclusive at both ends as DateService orders the texts; a date with no value is always out.
bool inRange(const QVariant& da, const QString& from, const QString& to) {
  const session::DateService dates;
  return !da.isNull() && dates.CompareDates(da.toString(), from) >= 0 && dates.CompareDates(to, da.toString()) >= 0;
}

// The statement as its report scans: the filters in order, then the ten tests each on its own.
QList<QVariantList> statementScan(const std::optional<QString>& person, const QString& from, const QString& to) {
  QList<QVariantList> out;
  for (const Row& r : ledger()) {
    // With a person named, a row stays if either bn or sn equals the name exactly.
    if (person && !sameText(r.bn, *person) && !sameText(r.sn, *person)) continue;
    if (!inRange(r.da, from, to)) continue;
    // Rows with ra of 0 or no value make no line.
    if (r.ra.isNull() || is(r.ra, 0)) continue;
    // A cash discount (ra and ba both below 0) is dropped; with ba having no value, below fails
    // and the row stays.
    if (below(r.ra, 0) && below(r.ba, 0)) continue;
    // With all persons, bn falls back to sn when it has no value, is empty or parses to 0:
    // statementLine expects "0" and "00" to move to sn while "0x" stays.
    QVariant bn = person ? QVariant(*person) : r.bn;
    if (!person && (r.bn.isNull() || r.bn.toString().isEmpty() || base::parseNumber(r.bn.toString()) == 0.0))
      bn = r.sn;
    // fn, bed and bes start with no value, so a row that passes the filters but matches none of
    // the tests still gives a bare line of date and name.
    QVariant fn = kNone, bed, bes;
    // credit is the negated leading number of ra: ra -50 gives 50, ra 40 gives -40.
    const QVariant debit = r.ra, credit = -base::leadingNumber(r.ra.toString());
    const QString number = r.fn.toString();
    // Each test that holds overwrites fn and sets its own column, so a row can fill both bed and
    // bes; with tax and off both 1, kind 2, ba 0 and ra 40, the first test sets bed 40, the second
    // bes -40, and the third fails.
    const auto line = [&](bool test, const QVariant& text, bool isDebit) {
      if (!test) return;
      fn = text;
      (isDebit ? bed : bes) = isDebit ? debit : credit;
    };
    // A sales tax row counts only with ra above 0; at ra -5 no test matches and the line stays
    // bare.
    line(above(r.ra, 0) && is(r.khph, 2) && is(r.tax, 1), kSalesText + number, true);
    line(is(r.ba, 0) && is(r.khph, 2) && is(r.off, 1), kSalesText + number, false);
    line(is(r.khph, 2) && is(r.tax, 0) && is(r.off, 0), kSalesText + number, true);
    line(below(r.ra, 0) && is(r.khph, 1) && is(r.tax, 1), kPurchaseText + number, false);
    line(is(r.ba, 0) && is(r.khph, 1) && is(r.off, 1), kPurchaseText + number, true);
    line(is(r.khph, 1) && is(r.tax, 0) && is(r.off, 0), kPurchaseText + number, false);
    // Cash kinds keep the stored fn text: 3 and 4 go to bes, 6 and 5 to bed; kind 7 and a row with
    // no kind match none.
    line(is(r.khph, 3), r.fn, false);
    line(is(r.khph, 6), r.fn, true);
    line(is(r.khph, 4), r.fn, false);
    line(is(r.khph, 5), r.fn, true);
    // Same order as kStatementFields; cda is the folder's today, df and de the asked range.
    out << QVariantList{testsupport::ProgramFolder::today(), bn, fn, bed, bes, r.da, from, to};
  }
  return out;
}

// Totals first over every row of the party and kind, with no date test, then one line per goods
// row in range, each carrying the same two totals.
QList<QVariantList> personScan(const QString& person, PartyKind kind, const QString& from, const QString& to) {
  // The scan takes PartyKind's value as the kind code it compares with khph.
  const int khph = int(kind);
  // Purchases match the seller in sn, sales the buyer in bn.
  const auto party = [kind](const Row& r) { return kind == PartyKind::Purchases ? r.sn : r.bn; };
  double vat = 0, off = 0;
  for (const Row& r : ledger()) {
    if (!sameText(party(r), person) || !is(r.khph, khph)) continue;
    // A row with both flags adds its mo to both totals.
    if (is(r.tax, 1)) vat += base::leadingNumber(r.mo.toString());
    if (is(r.off, 1)) off += base::leadingNumber(r.mo.toString());
  }
  QList<QVariantList> out;
  for (const Row& r : ledger())
    if (sameText(party(r), person) && is(r.tax, 0) && is(r.off, 0) && is(r.khph, khph) && inRange(r.da, from, to))
      out << QVariantList{testsupport::ProgramFolder::today(), r.fn, party(r), r.da, r.pn, r.mo, from, to, vat, off};
  return out;
}

// No kind test and no person test: any row whose bazaryab equals the name exactly and whose date
// is in range.
QList<QVariantList> marketerScan(const QString& marketer, const QString& from, const QString& to) {
  QList<QVariantList> out;
  for (const Row& r : ledger())
    if (sameText(r.bazaryab, marketer) && !marketer.isEmpty() && inRange(r.da, from, to))
      out << QVariantList{testsupport::ProgramFolder::today(), r.bazaryab, r.bn, r.fn, r.qu, r.da, r.mo, from, to};
  return out;
}

// On a mismatch the message prints the filled rows, then the scanned ones.
#define COMPARE_ROWS(filled, scanned) \
  QVERIFY2(testsupport::sameRows(filled, scanned), \
           qPrintable(testsupport::rowsText(filled) + "\n--- scan:\n" + testsupport::rowsText(scanned)))

// Each list follows the order of its scan's output rows; in kMarketerFields pn holds the marketer
// and sn the buyer.
const QStringList kStatementFields{"cda", "bn", "fn", "bed", "bes", "da", "df", "de"};
const QStringList kPersonFields{"cda", "fn", "sn", "da", "pn", "mo", "df", "de", "totalvat", "totaloff"};
const QStringList kMarketerFields{"cda", "pn", "sn", "fn", "qu", "da", "mo", "df", "de"};

}  // namespace

class TestAccountRules : public QObject {
  Q_OBJECT

 private slots:
  // Every fill twice: its rows read in table order, and found through the indexes.
  void initTestCase_data() { testsupport::readInOrderAndThroughIndexes(); }

  // One ledger row -> its statement line (all persons, all dates), or none.
  void statementLine_data() {
    // Columns of a row entry, inserted after fn "7" and the date 1403/02/01.
    QTest::addColumn<QVariantList>("row");  // khph, off, tax, ba, ra, bn, sn
    QTest::addColumn<bool>("line");
    QTest::addColumn<QVariant>("bn");
    QTest::addColumn<QVariant>("fn");
    QTest::addColumn<QVariant>("bed");
    QTest::addColumn<QVariant>("bes");
    const QVariant n = kNone;
    const QVariant sales = kSalesText + "7", purchases = kPurchaseText + "7", stored = QStringLiteral("7");
    const QVariant b = kAli, s = QStringLiteral("فروشنده");
    // Cases 1 to 10 follow the ten tests of statementScan in order.
    QTest::newRow("1 sales tax on credit") << QVariantList{2, 0, 1, 0, 90, b, n} << true << b << sales << QVariant(90) << n;
    QTest::newRow("2 sales discount on credit") << QVariantList{2, 1, 0, 0, -50, b, n} << true << b << sales << n << QVariant(50);
    QTest::newRow("3 sales goods line") << QVariantList{2, 0, 0, 200, 800, b, n} << true << b << sales << QVariant(800) << n;
    QTest::newRow("4 purchase tax on credit") << QVariantList{1, 0, 1, 0, -72, n, s} << true << s << purchases << n << QVariant(72);
    QTest::newRow("5 purchase discount on credit") << QVariantList{1, 1, 0, 0, 40, n, s} << true << s << purchases << QVariant(40) << n;
    QTest::newRow("6 purchase goods line") << QVariantList{1, 0, 0, 200, -600, n, s} << true << s << purchases << n << QVariant(600);
    QTest::newRow("7 money received") << QVariantList{3, 0, 0, 0, -500, b, n} << true << b << stored << n << QVariant(500);
    QTest::newRow("8 money paid") << QVariantList{6, 0, 0, 0, 500, b, n} << true << b << stored << QVariant(500) << n;
    QTest::newRow("9 opening debt") << QVariantList{4, 0, 0, 0, -300, b, n} << true << b << stored << n << QVariant(300);
    QTest::newRow("10 opening claim") << QVariantList{5, 0, 0, 0, 300, b, n} << true << b << stored << QVariant(300) << n;
    // ra 0, ra with no value, and ra and ba both below 0 are the three filters that give no line.
    QTest::newRow("ra 0") << QVariantList{2, 0, 0, 500, 0, b, n} << false << n << n << n << n;
    QTest::newRow("ra no value") << QVariantList{3, 0, 0, 0, n, b, n} << false << n << n << n << n;
    QTest::newRow("ra and ba below 0") << QVariantList{2, 1, 0, -30, -30, b, n} << false << n << n << n << n;
    QTest::newRow("ra below 0, ba no value") << QVariantList{3, 0, 0, n, -5, b, n} << true << b << stored << n << QVariant(5);
    QTest::newRow("both flags, both columns") << QVariantList{2, 1, 1, 0, 40, b, n} << true << b << sales << QVariant(40) << QVariant(-40);
    // Rows that pass the filters but match no test keep only their name and date.
    QTest::newRow("sales tax row below 0: bare") << QVariantList{2, 0, 1, 0, -5, b, n} << true << b << n << n << n;
    QTest::newRow("kind 7: bare") << QVariantList{7, 0, 0, 0, 40, b, n} << true << b << n << n << n;
    QTest::newRow("no kind: bare") << QVariantList{n, 0, 0, 0, 40, b, n} << true << b << n << n << n;
    // The fallback from bn to sn, case by case.
    QTest::newRow("bn no value -> sn") << QVariantList{6, 0, 0, 0, 5, n, s} << true << s << stored << QVariant(5) << n;
    QTest::newRow("bn empty -> sn") << QVariantList{6, 0, 0, 0, 5, QStringLiteral(""), s} << true << s << stored << QVariant(5) << n;
    QTest::newRow("bn 0 -> sn") << QVariantList{6, 0, 0, 0, 5, "0", s} << true << s << stored << QVariant(5) << n;
    QTest::newRow("bn 00 -> sn") << QVariantList{6, 0, 0, 0, 5, "00", s} << true << s << stored << QVariant(5) << n;
    QTest::newRow("bn 0x stays") << QVariantList{6, 0, 0, 0, 5, "0x", s} << true << QVariant("0x") << stored << QVariant(5) << n;
  }
  void statementLine() {
    QFETCH(QVariantList, row);
    QFETCH(bool, line);
    testsupport::ProgramFolder folder;
    // A row left from an earlier print: the fill must clear it, or the count below is off by one.
    QVERIFY(insertRow(QStringLiteral("t12"), {"bn"}, {QStringLiteral("previous print")}));
    QVERIFY(insertRow(QStringLiteral("t5"), {"fn", "da", "khph", "off", "tax", "ba", "ra", "bn", "sn"},
                      QVariantList{"7", "1403/02/01"} + row));
    QVERIFY(reports::accounts::fillStatement(std::nullopt, kAllDatesFrom, kAllDatesTo));
    const QList<QVariantList> rows = tableRows(QStringLiteral("t12"), kStatementFields);
    // The count is checked first; the expected columns are read only when a line is due.
    QCOMPARE(rows.size(), line ? 1 : 0);
    if (!line) return;
    QFETCH(QVariant, bn);
    QFETCH(QVariant, fn);
    QFETCH(QVariant, bed);
    QFETCH(QVariant, bes);
    COMPARE_ROWS(rows, (QList<QVariantList>{{testsupport::ProgramFolder::today(), bn, fn, bed, bes,
                                             QStringLiteral("1403/02/01"), kAllDatesFrom, kAllDatesTo}}));
  }

  void statementFill_data() {
    // "*" stands for all persons.
    QTest::addColumn<QString>("person");  // "*": all persons
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("all, this year") << "*" << "1403/01/01" << "1403/05/10";
    QTest::newRow("all, all dates") << "*" << kAllDatesFrom << kAllDatesTo;
    QTest::newRow("buyer and seller") << kAli << "1403/01/01" << "1403/05/10";
    QTest::newRow("trailing blank") << kAliBlank << "1403/01/01" << "1403/05/10";
    QTest::newRow("arabic kaf") << kArabicKaf << "1403/01/01" << "1403/05/10";
    QTest::newRow("persian kaf") << kPersianKaf << "1403/01/01" << "1403/05/10";
    QTest::newRow("apostrophe") << kApostrophe << kAllDatesFrom << kAllDatesTo;
    QTest::newRow("empty name") << "" << "1403/01/01" << "1403/05/10";
    // The range given backwards is scanned as it stands, whatever the date service makes of it.
    QTest::newRow("reversed range") << "*" << "1403/05/10" << "1403/01/01";
    QTest::newRow("one day") << kAli << "1403/02/01" << "1403/02/01";
  }
  void statementFill() {
    QFETCH(QString, person);
    QFETCH(QString, from);
    QFETCH(QString, to);
    testsupport::ProgramFolder folder;
    edgeLedger();
    // "*" becomes no person, so the fill and the scan take their all-persons path.
    const std::optional<QString> p = person == QStringLiteral("*") ? std::nullopt : std::optional<QString>(person);
    QVERIFY(reports::accounts::fillStatement(p, from, to));
    COMPARE_ROWS(tableRows(QStringLiteral("t12"), kStatementFields), statementScan(p, from, to));
  }

  void personFill_data() {
    QTest::addColumn<QString>("person");
    QTest::addColumn<bool>("purchases");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("sales, this year") << kAli << false << "1403/01/01" << "1403/05/10";
    QTest::newRow("purchases, this year") << kAli << true << "1403/01/01" << "1403/05/10";
    QTest::newRow("sales, one day") << kAli << false << "1403/02/01" << "1403/02/01";
    QTest::newRow("purchases, arabic kaf") << kArabicKaf << true << kAllDatesFrom << kAllDatesTo;
    QTest::newRow("sales, persian kaf") << kPersianKaf << false << "1403/01/01" << "1403/05/10";
    QTest::newRow("sales, trailing blank") << kAliBlank << false << "1403/01/01" << "1403/05/10";
    QTest::newRow("sales, apostrophe") << kApostrophe << false << kAllDatesFrom << kAllDatesTo;
    QTest::newRow("sales, empty name") << "" << false << "1403/01/01" << "1403/05/10";
    QTest::newRow("sales, reversed range") << kAli << false << "1403/05/10" << "1403/01/01";
  }
  void personFill() {
    QFETCH(QString, person);
    QFETCH(bool, purchases);
    QFETCH(QString, from);
    QFETCH(QString, to);
    testsupport::ProgramFolder folder;
    edgeLedger();
    // A leftover row in t8 that the fill has to clear.
    QVERIFY(insertRow(QStringLiteral("t8"), {"pn"}, {QStringLiteral("previous print")}));
    const PartyKind kind = purchases ? PartyKind::Purchases : PartyKind::Sales;
    QVERIFY(reports::accounts::fillPersonLines(person, kind, from, to));
    const QList<QVariantList> filled = tableRows(QStringLiteral("t8"), kPersonFields);
    COMPARE_ROWS(filled, personScan(person, kind, from, to));
    if (QTest::currentDataTag() == QLatin1String("sales, this year")) {
      // The totals count rows of every date, and a row with both flags in both.
      QVERIFY(!filled.isEmpty());
      // vat comes from kAli's kind-2 tax rows: 90, 70 from before the range, and 40 from the
      // both-flag row; off sums -50, -20 from before the range, -30 and 40.
      QCOMPARE(filled[0][8].toDouble(), 90.0 + 70 + 40);
      QCOMPARE(filled[0][9].toDouble(), -50.0 - 20 - 30 + 40);
    }
  }

  void marketerFill_data() {
    QTest::addColumn<QString>("marketer");
    QTest::addColumn<int>("rows");
    // rows counts edge-ledger rows only; the purchase row that marketerFill adds is counted on top
    // for this case.
    QTest::newRow("one marketer") << QStringLiteral("بازارياب 1") << 2;
    // The name with a trailing blank matches only its one sale row.
    QTest::newRow("trailing blank") << QStringLiteral("بازارياب 1 ") << 1;
    QTest::newRow("empty name matches nothing") << QStringLiteral("") << 0;  // an empty text, not a null one
  }
  void marketerFill() {
    QFETCH(QString, marketer);
    QFETCH(int, rows);
    testsupport::ProgramFolder folder;
    edgeLedger();
    // A purchase row carrying the marketer's name is taken too: no kind test.
    add({QStringLiteral("4"), QStringLiteral("عدس"), 5, 100, 0, -100, "1403/03/01", kNone, kAli,
         QStringLiteral("بازارياب 1"), 1, 0, 0});
    QVERIFY(reports::accounts::fillMarketerReport(marketer, QStringLiteral("1403/01/01"), QStringLiteral("1403/05/10")));
    const QList<QVariantList> filled = tableRows(QStringLiteral("t11"), kMarketerFields);
    COMPARE_ROWS(filled, marketerScan(marketer, QStringLiteral("1403/01/01"), QStringLiteral("1403/05/10")));
    // For "one marketer" the fill must hold 2 + 1 = 3 rows.
    QCOMPARE(filled.size(), rows + (QTest::currentDataTag() == QLatin1String("one marketer") ? 1 : 0));
  }

  // A work table that cannot be written: false.
  void fillRefused() {
    testsupport::ProgramFolder folder;
    edgeLedger();
    // With t12 gone the statement cannot write its work table and must return false; t8 is then
    // removed the same way for the person lines.
    QVERIFY(store::exec(store::File::Data, QStringLiteral("ALTER TABLE t12 RENAME TO t12x")));
    QVERIFY(!reports::accounts::fillStatement(std::nullopt, kAllDatesFrom, kAllDatesTo));
    QVERIFY(store::exec(store::File::Data, QStringLiteral("ALTER TABLE t8 RENAME TO t8x")));
    QVERIFY(!reports::accounts::fillPersonLines(kAli, PartyKind::Sales, kAllDatesFrom, kAllDatesTo));
  }
};

SHOP_TEST_MAIN(TestAccountRules)
#include "tst_account_rules.moc"

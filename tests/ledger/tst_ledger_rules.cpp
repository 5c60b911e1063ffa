// The ledger rules over the store: the invoice number match, the next number, an invoice's rows and
// total, stock and balance -- each compared with a walk of the whole table where the store answers
// through an index.
#include <QRandomGenerator>
#include <QtTest>

#include "ledger/ledger_rules.h"
#include "store/file_copy.h"
#include "store/folder.h"
#include "store/number_marks.h"
#include "store/query.h"
#include "store/temp_files.h"
#include "support/fixture.h"

using namespace ledger;
using store::File;

namespace {

void insertHeader(const QString& table, const QVariant& fn, const QString& party = QString()) {
  const QString field = table == QLatin1String("t6") ? QStringLiteral("bn") : QStringLiteral("sn");
  QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO %1 (fn, da, %2) VALUES (?, '1403/01/01', ?)").arg(table, field),
                      {fn, party}));
}

struct Movement {
  QVariant fn, pn, qu, mo, ba, ra, bn, sn, khph, off, tax;
};

void insertRow(const Movement& m) {
  QVERIFY(store::exec(File::Data,
                      QStringLiteral("INSERT INTO t5 (fn, pn, qu, mo, ba, ra, bn, sn, khph, off, tax) "
                                     "VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                      {m.fn, m.pn, m.qu, m.mo, m.ba, m.ra, m.bn, m.sn, m.khph, m.off, m.tax}));
}

// The walks the indexed rules must equal.
double walkStock(const QString& goods) {
  double s = 0;
  store::Query q(File::Data, QStringLiteral("SELECT pn, qu FROM t5 ORDER BY id"));
  while (q.next())
    if (!q.value(0).isNull() && q.value(0).toString() == goods) s += q.value(1).toDouble();
  return s;
}

double walkBalance(const QString& person) {
  double s = 0;
  store::Query q(File::Data, QStringLiteral("SELECT bn, sn, ba, ra FROM t5 ORDER BY id"));
  while (q.next()) {
    const bool named = (!q.value(0).isNull() && q.value(0).toString() == person) ||
                       (!q.value(1).isNull() && q.value(1).toString() == person);
    if (named && !q.value(2).isNull() && q.value(2).toDouble() >= 0) s += q.value(3).toDouble();
  }
  return s;
}

}  // namespace

class LedgerRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void nextNumber_data() {
    QTest::addColumn<QVariantList>("numbers");
    QTest::addColumn<double>("next");
    QTest::newRow("empty") << QVariantList{} << 1.0;
    QTest::newRow("3, 9, 4") << QVariantList{3, 9, 4} << 10.0;
    QTest::newRow("only 0") << QVariantList{0} << 1.0;
    QTest::newRow("negative") << QVariantList{-5} << 1.0;
    QTest::newRow("null left out") << QVariantList{QVariant(), 2} << 3.0;
    // A stored text counts as greater than any number: the walk takes its leading number.
    QTest::newRow("text after numbers") << QVariantList{7, QStringLiteral("x")} << 1.0;
    QTest::newRow("text before numbers") << QVariantList{QStringLiteral("x"), 7} << 8.0;
    // A number between M - 1 and M reached first leaves the walk short of M + 1.
    QTest::newRow("fraction first") << QVariantList{2.5, 3} << 3.5;
    QTest::newRow("fraction after") << QVariantList{3, 2.5} << 4.0;
  }
  void nextNumber() {
    QFETCH(QVariantList, numbers);
    QFETCH(double, next);
    testsupport::ProgramFolder pf;
    for (const QVariant& n : numbers) insertHeader(QStringLiteral("t6"), n);
    QCOMPARE(nextInvoiceNumber(Headers::Sales), next);
    QCOMPARE(nextInvoiceNumber(Headers::Purchases), 1.0);
  }

  // The new number a window takes: the lowest number with rows of its kind and no header that no
  // other copy works on (a cut-off run's leftovers, below a later header too, whether or not
  // another copy runs), else the first from the next number on with neither; the number for a
  // line that cannot stay under the window's never has rows. Each is held by this copy
  // afterwards, and so is every number it held before.
  void newNumber_data() {
    QTest::addColumn<QVariantList>("headers");   // t6
    QTest::addColumn<QStringList>("sales");      // numbers with a sales row
    QTest::addColumn<QStringList>("purchases");  // numbers with a purchase row
    QTest::addColumn<QList<int>>("elsewhere");   // numbers another copy works on
    QTest::addColumn<QList<int>>("here");        // numbers this copy took before
    QTest::addColumn<bool>("otherRuns");         // another copy runs
    QTest::addColumn<QString>("taken");          // takeNewNumber
    QTest::addColumn<QString>("empty");          // takeEmptyNumber, after it
    const QList<int> none;
    QTest::newRow("empty") << QVariantList{} << QStringList{} << QStringList{} << none << none << false << "1" << "1";
    QTest::newRow("3, 9, 4") << QVariantList{3, 9, 4} << QStringList{} << QStringList{} << none << none << false << "10" << "10";
    QTest::newRow("lines without a header, alone") << QVariantList{1} << QStringList{"2", "3"} << QStringList{} << none << none << false << "2" << "4";
    QTest::newRow("lines without a header, another copy runs") << QVariantList{1} << QStringList{"2", "3"} << QStringList{} << none << none << true << "2" << "4";
    QTest::newRow("lines below a later header") << QVariantList{1, 5} << QStringList{"3", "5"} << QStringList{} << none << none << true << "3" << "6";
    QTest::newRow("the lowest by number, not by text") << QVariantList{20} << QStringList{"10", "9"} << QStringList{} << none << none << false << "9" << "21";
    QTest::newRow("lines another copy works on, below a later header") << QVariantList{5} << QStringList{"2", "3"} << QStringList{} << QList<int>{2} << none << true << "3" << "6";
    QTest::newRow("lines under no plain number") << QVariantList{} << QStringList{"07", " 3", "1.5"} << QStringList{} << none << none << false << "1" << "1";
    QTest::newRow("another copy works on it") << QVariantList{} << QStringList{} << QStringList{} << QList<int>{1} << none << true << "2" << "2";
    QTest::newRow("lines another copy works on, alone") << QVariantList{1} << QStringList{"2"} << QStringList{} << QList<int>{2} << none << false << "3" << "3";
    QTest::newRow("lines, then another copy's") << QVariantList{1} << QStringList{"2"} << QStringList{} << QList<int>{3, 4} << none << true << "2" << "5";
    QTest::newRow("this copy's own again") << QVariantList{} << QStringList{} << QStringList{} << none << QList<int>{1} << true << "1" << "1";
    QTest::newRow("this copy's own lines, alone") << QVariantList{} << QStringList{"1"} << QStringList{} << none << QList<int>{1} << false << "1" << "2";
    QTest::newRow("this copy's own lines, another copy runs") << QVariantList{} << QStringList{"1"} << QStringList{} << none << QList<int>{1} << true << "1" << "2";
    QTest::newRow("a purchase of the number") << QVariantList{} << QStringList{} << QStringList{"1"} << none << none << true << "1" << "1";
    // The two series run side by side: a killed run's purchase lines under a saved sale's number.
    QTest::newRow("a purchase under a sale's number") << QVariantList{1} << QStringList{"1"} << QStringList{"1"} << none << none << true << "2" << "2";
    QTest::newRow("a fraction") << QVariantList{2.5, 3} << QStringList{} << QStringList{} << none << none << false << "4" << "4";
  }
  void newNumber() {
    QFETCH(QVariantList, headers);
    QFETCH(QStringList, sales);
    QFETCH(QStringList, purchases);
    QFETCH(QList<int>, elsewhere);
    QFETCH(QList<int>, here);
    QFETCH(bool, otherRuns);
    QFETCH(QString, taken);
    QFETCH(QString, empty);
    testsupport::ProgramFolder pf;
    const store::RunningCopy mine;
    std::optional<store::RunningCopy> another;
    if (otherRuns) another.emplace();
    for (const QVariant& n : headers) insertHeader(QStringLiteral("t6"), n);
    for (const QString& n : sales) insertRow({n, "g", -1, 1, 1, 0, "b", {}, kind::Sale, 0, 0});
    for (const QString& n : purchases) insertRow({n, "g", 1, 1, 1, 0, {}, "s", kind::Purchase, 0, 0});
    store::NumberMarks otherCopy;
    for (int n : elsewhere) QVERIFY(otherCopy.take(kind::Sale, n));
    for (int n : here) QVERIFY(takeNumber(Headers::Sales, QString::number(n)));
    QCOMPARE(takeNewNumber(Headers::Sales), std::optional<QString>(taken));
    QCOMPARE(takeEmptyNumber(Headers::Sales), std::optional<QString>(empty));
    for (const QString& n : {taken, empty}) {
      QVERIFY(numberHeldHere(Headers::Sales, n));
      QVERIFY(!otherCopy.take(kind::Sale, n.toInt()));
    }
    for (int n : here) QVERIFY(numberHeldHere(Headers::Sales, QString::number(n)));
    // The numbers passed over are not held.
    for (const QString& n : sales)
      if (n != taken && !here.contains(n.toInt())) QVERIFY(!numberHeldHere(Headers::Sales, n));
    // The purchase numbers are a sequence of their own, with leftovers of their own.
    QCOMPARE(takeNewNumber(Headers::Purchases), std::optional<QString>("1"));
  }

  // Invoice numbers are plain whole numbers of at most 15 digits.
  void invoiceNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");  // 0: none
    QTest::newRow("7") << "7" << qint64(7);
    QTest::newRow("the last") << "999999999999999" << kLastInvoiceNumber;
    QTest::newRow("16 digits") << "1000000000000000" << qint64(0);
    QTest::newRow("2^53") << "9007199254740992" << qint64(0);
    QTest::newRow("past every mark") << "576460752303423488" << qint64(0);
    QTest::newRow("past a 64-bit number") << "99999999999999999999" << qint64(0);
    for (const char* text : {"0", "07", " 7", "+7", "-7", "7.0", ""}) QTest::newRow(text) << text << qint64(0);
  }
  void invoiceNumbers() {
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QCOMPARE(invoiceNumberOf(text).value_or(0), number);
    testsupport::ProgramFolder pf;
    const store::RunningCopy mine;
    QCOMPARE(takeNumber(Headers::Sales, text), number != 0);
    QCOMPARE(numberHeldHere(Headers::Sales, text), number != 0);
  }

  // At the last invoice number the new-number steps give none (an empty text) and never loop, also
  // when a stored number lies past what a 64-bit whole number holds; a leftover under a longer
  // number (a file changed by other means) is passed over.
  void numbersAtTheEdge_data() {
    QTest::addColumn<QVariantList>("headers");     // t6
    QTest::addColumn<QStringList>("sales");        // numbers with a sales row and no header
    QTest::addColumn<QList<qint64>>("elsewhere");  // numbers another copy works on
    QTest::addColumn<QString>("taken");            // takeNewNumber
    QTest::addColumn<QString>("empty");            // takeEmptyNumber, after it
    const qint64 last = kLastInvoiceNumber;
    const QString lastText = QString::number(last);
    QTest::newRow("up to the last") << QVariantList{last - 1} << QStringList{} << QList<qint64>{} << lastText << lastText;
    QTest::newRow("the last elsewhere") << QVariantList{last - 1} << QStringList{} << QList<qint64>{last} << "" << "";
    QTest::newRow("past the last") << QVariantList{last} << QStringList{} << QList<qint64>{} << "" << "";
    QTest::newRow("2^53") << QVariantList{qint64(1) << 53} << QStringList{} << QList<qint64>{} << "" << "";
    QTest::newRow("past every mark") << QVariantList{(qint64(1) << 59) - 1} << QStringList{} << QList<qint64>{} << "" << "";
    QTest::newRow("past 64 bits") << QVariantList{1e20} << QStringList{} << QList<qint64>{} << "" << "";
    QTest::newRow("a leftover past the last") << QVariantList{5} << QStringList{"1000000000000000", "576460752303423488"} << QList<qint64>{} << "6" << "6";
    QTest::newRow("a leftover at the last") << QVariantList{5} << QStringList{lastText} << QList<qint64>{} << lastText << "6";
  }
  void numbersAtTheEdge() {
    QFETCH(QVariantList, headers);
    QFETCH(QStringList, sales);
    QFETCH(QList<qint64>, elsewhere);
    QFETCH(QString, taken);
    QFETCH(QString, empty);
    testsupport::ProgramFolder pf;
    const store::RunningCopy mine;
    for (const QVariant& n : headers) insertHeader(QStringLiteral("t6"), n);
    for (const QString& n : sales) insertRow({n, "g", -1, 1, 1, 0, "b", {}, kind::Sale, 0, 0});
    store::NumberMarks otherCopy;
    for (qint64 n : elsewhere) QVERIFY(otherCopy.take(kind::Sale, n));
    QCOMPARE(takeNewNumber(Headers::Sales), std::optional<QString>(taken));
    QCOMPARE(takeEmptyNumber(Headers::Sales), std::optional<QString>(empty));
    for (const QString& n : {taken, empty}) {
      if (n.isEmpty()) continue;
      QVERIFY(numberHeldHere(Headers::Sales, n));
      QVERIFY(!otherCopy.take(kind::Sale, n.toLongLong()));
    }
    for (qint64 n : elsewhere) QVERIFY(!numberHeldHere(Headers::Sales, QString::number(n)));
  }

  // An unsaved invoice stays this copy's until it is saved or purged; its rows are shown to this
  // copy, and to another only as a cut-off run's leftovers: while no other copy runs and none
  // works on the number.
  void numbersACopyWorksOn() {
    testsupport::ProgramFolder pf;
    const store::RunningCopy mine;
    QCOMPARE(takeNewNumber(Headers::Sales), std::optional<QString>("1"));
    insertRow({"1", "g", -1, 1, 1, 0, "b", {}, kind::Sale, 0, 0});
    releaseNumber(Headers::Sales, QStringLiteral("1"));
    QVERIFY(numberHeldHere(Headers::Sales, QStringLiteral("1")));
    {
      const store::RunningCopy another;
      QVERIFY(unsavedRowsShown(Headers::Sales, QStringLiteral("1")));
      store::NumberMarks itsMarks;
      QVERIFY(itsMarks.heldElsewhere(kind::Sale, 1));
    }
    insertHeader(QStringLiteral("t6"), 1);
    releaseNumber(Headers::Sales, QStringLiteral("1"));
    QVERIFY(!numberHeldHere(Headers::Sales, QStringLiteral("1")));
    insertRow({"2", "g", -1, 1, 1, 0, "b", {}, kind::Sale, 0, 0});
    QVERIFY(unsavedRowsShown(Headers::Sales, QStringLiteral("2")));
    {
      store::NumberMarks itsMarks;
      QVERIFY(itsMarks.take(kind::Sale, 2));
      QVERIFY(!unsavedRowsShown(Headers::Sales, QStringLiteral("2")));
    }
    {
      const store::RunningCopy another;
      QVERIFY(!unsavedRowsShown(Headers::Sales, QStringLiteral("2")));
    }
    QVERIFY(unsavedRowsShown(Headers::Sales, QStringLiteral("2")));
  }

  // The leftovers are followed from one new number to the next: lines added since the last look
  // (below a later header, or a purchase's under a saved sale's number), a header saved over them
  // meanwhile, and a restore into the data file that brings back lines under a number saved since.
  void leftoversFollowTheLedger() {
    testsupport::ProgramFolder pf;
    const store::RunningCopy mine;
    auto next = [](const char* expected, Headers headers = Headers::Sales) {
      const std::optional<QString> n = takeNewNumber(headers);
      releaseNumber(headers, n.value_or(QString()));
      return n == std::optional<QString>(expected);
    };
    auto sale = [](const char* number) { insertRow({number, "g", -1, 1, 1, 0, "b", {}, kind::Sale, 0, 0}); };
    insertHeader(QStringLiteral("t6"), 1);
    sale("1");
    QVERIFY(next("2"));
    QVERIFY(next("1", Headers::Purchases));
    insertRow({"1", "g", 1, 1, 1, 0, {}, "s", kind::Purchase, 0, 0});
    QVERIFY(next("1", Headers::Purchases));
    sale("4");
    insertHeader(QStringLiteral("t6"), 5);
    QVERIFY(next("4"));
    insertHeader(QStringLiteral("t6"), 4);
    QVERIFY(next("6"));
    sale("3");
    const QString kept = pf.file(QStringLiteral("kept.mdb"));
    QVERIFY(store::keepCopy(store::dataFilePath(), kept));
    insertHeader(QStringLiteral("t6"), 3);
    QVERIFY(next("6"));
    QCOMPARE(store::replaceContent(store::dataFilePath(), kept, QString()), store::ReplaceResult::Replaced);
    QVERIFY(next("3"));
  }

  void headerNumberMatch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::newRow("12") << "12" << true;
    QTest::newRow("012") << "012" << false;
    QTest::newRow("blank before") << " 12" << false;
    QTest::newRow("12.0") << "12.0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("1/2") << "1/2" << false;
    QTest::newRow("other number") << "13" << false;
  }
  void headerNumberMatch() {
    QFETCH(QString, text);
    QFETCH(bool, found);
    testsupport::ProgramFolder pf;
    insertHeader(QStringLiteral("t6"), 12, QStringLiteral("first"));
    insertHeader(QStringLiteral("t6"), 12, QStringLiteral("second"));
    insertHeader(QStringLiteral("t4"), 12, QStringLiteral("seller"));
    const auto h = findHeader(Headers::Sales, text);
    QCOMPARE(h.has_value(), found);
    if (found) {
      QCOMPARE(h->party, QStringLiteral("first"));   // the first in table order
      QCOMPARE(findHeader(Headers::Purchases, text)->party, QStringLiteral("seller"));
    }
  }

  void invoiceRowsAreOfOneKind() {
    testsupport::ProgramFolder pf;
    insertRow({"5", "a", -2, 100, 0, 100, "p", {}, kind::Sale, 0, 0});
    insertRow({"5", "b", 3, 60, 60, 0, {}, "s", kind::Purchase, 0, 0});
    insertRow({"5", {}, {}, {}, 0, -40, "p", {}, kind::Received, 0, 0});   // a receipt described "5"
    insertRow({"05", "c", -1, 7, 0, 7, "p", {}, kind::Sale, 0, 0});
    insertRow({"5", kDiscountRowName, 0, -10, 0, -10, "p", {}, kind::Sale, 1, 0});
    const QList<Row> sale = invoiceRows(QStringLiteral("5"), kind::Sale);
    QCOMPARE(sale.size(), 2);
    QCOMPARE(sale[0].pn.toString(), QStringLiteral("a"));
    QVERIFY(sale[1].isDiscount() && !sale[1].isGoodsLine());
    QCOMPARE(invoiceTotal(QStringLiteral("5"), kind::Sale), std::optional<double>(90));
    QCOMPARE(invoiceTotal(QStringLiteral("5"), kind::Purchase), std::optional<double>(60));
    QCOMPARE(invoiceTotal(QStringLiteral("6"), kind::Sale), std::nullopt);   // no row: no total
    insertRow({"6", kDiscountRowName, 0, 0, 0, 0, "p", {}, kind::Sale, 1, 0});
    QCOMPARE(invoiceTotal(QStringLiteral("6"), kind::Sale), std::optional<double>(0));
    QCOMPARE(rowById(sale[0].id)->pn.toString(), QStringLiteral("a"));
    QVERIFY(!rowById(9999));
  }

  void stockAndBalance() {
    testsupport::ProgramFolder pf;
    // Opening balance 100 owed by the person, a receipt of 40, a credit sale of 250.
    insertRow({"", {}, {}, {}, 0, 100, "p", {}, kind::OwedByPerson, 0, 0});
    insertRow({"", {}, {}, {}, 0, -40, "p", {}, kind::Received, 0, 0});
    QCOMPARE(balanceOf(QStringLiteral("p")), std::optional<double>(60));
    insertRow({"1", "rice", -24, 250, 0, 250, "p", {}, kind::Sale, 0, 0});
    QCOMPARE(balanceOf(QStringLiteral("p")), std::optional<double>(310));
    // A cash discount row (ba < 0) and a row with a null ba do not count; the person as seller does.
    insertRow({"1", kDiscountRowName, 0, -10, -10, -10, "p", {}, kind::Sale, 1, 0});
    insertRow({"1", "rice", -1, 5, QVariant(), 5, "p", {}, kind::Sale, 0, 0});
    insertRow({"2", "rice", 36, 300, 0, -300, {}, "p", kind::Purchase, 0, 0});
    insertRow({"3", "rice", 0, 0, 0, 1, "p", "p", kind::Sale, 0, 0});   // both sides: counted once
    QCOMPARE(balanceOf(QStringLiteral("p")), std::optional<double>(11));
    QCOMPARE(balanceOf(QStringLiteral("p ")), std::optional<double>(0));
    QCOMPARE(stockOf(QStringLiteral("rice")), std::optional<double>(11));
    QCOMPARE(stockOf(kDiscountRowName), std::optional<double>(0));
  }

  // Whether a balance moves exactly by a further whole amount: only when every amount summed is
  // a whole number and their magnitudes stay below 2^53.
  void summedBalanceMovesOnlyWhenExact_data() {
    QTest::addColumn<QVariantList>("amounts");  // ra of the person's rows
    QTest::addColumn<double>("ra");             // the further amount
    QTest::addColumn<bool>("moves");
    QTest::newRow("whole") << QVariantList{100, -40, QVariant()} << -1000.0 << true;
    QTest::newRow("no rows") << QVariantList{} << 5.0 << true;
    QTest::newRow("a fraction summed") << QVariantList{100, 0.1, 0.2} << -1000.0 << false;
    QTest::newRow("a fractional amount added") << QVariantList{100} << 0.5 << false;
    QTest::newRow("a text amount") << QVariantList{100, QStringLiteral("x")} << 10.0 << false;
    QTest::newRow("near 2^53") << QVariantList{9007199254740000.0} << 1000.0 << false;
  }
  void summedBalanceMovesOnlyWhenExact() {
    QFETCH(QVariantList, amounts);
    QFETCH(double, ra);
    QFETCH(bool, moves);
    testsupport::ProgramFolder pf;
    for (const QVariant& a : amounts) insertRow({"", {}, {}, {}, 0, a, "p", {}, kind::Paid, 0, 0});
    const std::optional<SummedBalance> b = summedBalanceOf(QStringLiteral("p"));
    QVERIFY(b);
    QCOMPARE(b->value, balanceOf(QStringLiteral("p")).value());
    QCOMPARE(b->plus(ra).has_value(), moves);
    if (!moves) return;
    insertRow({"", {}, {}, {}, 0, ra, "p", {}, kind::Received, 0, 0});
    QCOMPARE(*b->plus(ra), balanceOf(QStringLiteral("p")).value());
  }

  void unreadableLedger() {
    testsupport::ProgramFolder pf;
    QVERIFY(store::exec(File::Data, QStringLiteral("ALTER TABLE t5 RENAME TO t5gone")));
    QCOMPARE(balanceOf(QStringLiteral("p")), std::nullopt);
    QCOMPARE(stockOf(QStringLiteral("rice")), std::nullopt);
    QVERIFY(invoiceRows(QStringLiteral("1"), kind::Sale).isEmpty());
  }

  // Random rows, names differing by a trailing blank, null amounts: each rule equals the walk.
  void rulesEqualTheWalk() {
    testsupport::ProgramFolder pf;
    QRandomGenerator rng(20240510);
    const QStringList names = {QStringLiteral("a"), QStringLiteral("a "), QStringLiteral("ب"), QString()};
    auto pick = [&](const QStringList& l) -> QVariant {
      const QString s = l[rng.bounded(l.size())];
      return s.isNull() ? QVariant() : QVariant(s);
    };
    auto amount = [&]() -> QVariant {
      if (rng.bounded(10) == 0) return QVariant();
      return rng.bounded(2000) - 1000 + rng.bounded(4) * 0.25;
    };
    {
      store::Transaction tx;
      for (int i = 0; i < 2000; ++i)
        insertRow({QString::number(rng.bounded(5)), pick(names), amount(), amount(), amount(), amount(), pick(names),
                   pick(names), rng.bounded(1, 7), rng.bounded(2), rng.bounded(2)});
      QVERIFY(tx.commit());
    }
    for (const QString& n : names) {
      if (n.isNull()) continue;
      QCOMPARE(stockOf(n).value(), walkStock(n));
      QCOMPARE(balanceOf(n).value(), walkBalance(n));
      QCOMPARE(summedBalanceOf(n)->value, balanceOf(n).value());
    }
  }
};

QTEST_GUILESS_MAIN(LedgerRulesTest)
#include "tst_ledger_rules.moc"

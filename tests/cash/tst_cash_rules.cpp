// The cash rules over the store: statements and sums equal to a walk of the whole table, the
// amount parse, the over-amount questions, the delete guards, the rows written, and writes the
// store refuses.
#include <QtTest>
#include <limits>

#include "cash/cash_rules.h"
#include "ledger/ledger_rules.h"
#include "store/connection.h"
#include "store/query.h"
#include "support/commit_under_way.h"
#include "support/fixture.h"

using namespace cash;
using store::File;

namespace {

// kAli followed by a blank is used below as a separate person, which shows that names must match
// exactly and a trailing blank is not trimmed.
const QString kAli = QStringLiteral("علي");
const QString kReza = QStringLiteral("رضا");

// Each field is a t5 column, and an empty QVariant is written as SQL null. off defaults to 0, fn
// to "d" and da to one fixed date, so each test sets only the columns that matter to it.
struct Movement {
  QVariant bn, sn, ra, ba, khph, off = 0, fn = QStringLiteral("d"), da = QStringLiteral("1403/01/01");
};

// This returns -1 when the insert fails. Otherwise it returns the largest id as the new row's id,
// which holds because every test inserts one row at a time into a fresh program folder.
qint64 insertRow(const Movement& m) {
  if (!store::exec(File::Data,
                   QStringLiteral("INSERT INTO t5 (bn, sn, ra, ba, khph, off, fn, da) VALUES (?,?,?,?,?,?,?,?)"),
                   {m.bn, m.sn, m.ra, m.ba, m.khph, m.off, m.fn, m.da}))
    return -1;
  return store::scalar(File::Data, QStringLiteral("SELECT max(id) FROM t5")).toLongLong();
}

// The statement of the receive- and pay-money windows as a walk of the whole ledger: the four
// tests in order, each row read as it is stored.
QStringList walkPersonStatement(const QString& person) {
  QStringList out;
  store::Query q(File::Data, QStringLiteral("SELECT id, bn, sn, ra, ba, khph, fn FROM t5 ORDER BY id"));
  while (q.next()) {
    // A row names the person when either bn or sn equals the name exactly. A row naming the person
    // on both sides still gives a single line, because each row is tested once.
    const bool named = (!q.value(1).isNull() && q.value(1).toString() == person) ||
                       (!q.value(2).isNull() && q.value(2).toString() == person);
    if (!named || q.value(3).isNull()) continue;
    const double ra = q.value(3).toDouble();
    const int k = q.value(5).toInt();
    // A null or negative ba only blocks the sale test; the purchase test does not look at ba.
    const bool baOk = !q.value(4).isNull() && q.value(4).toDouble() >= 0;
    const QString fn = q.value(6).toString();
    QString text;
    // The order of these tests matters. Kind 2 takes any non-zero ra when ba is at least 0. Kinds
    // 5 and 6 take only a positive ra, and kinds 3 and 4 only a negative one. Kind 1 takes any
    // non-zero ra whatever its ba. For example, {ra -30, ba -30, kind 2} fails the first test,
    // matches no other, and is skipped.
    if (ra != 0 && k == 2 && baOk) text = QStringLiteral("فاكتور فروش شماره :  ") + fn;
    else if (ra > 0 && (k == 5 || k == 6)) text = fn;
    else if (ra < 0 && (k == 3 || k == 4)) text = fn;
    else if (ra != 0 && k == 1) text = QStringLiteral("فاكتور خريد شماره :  ") + fn;
    else continue;
    // Each line is "id|text|ra", the same shape that lines() builds from a Statement, so the two
    // lists can be compared directly.
    out << q.value(0).toString() + QLatin1Char('|') + text + QLatin1Char('|') + QString::number(ra);
  }
  return out;
}

QStringList lines(const std::optional<Statement>& s) {
  QStringList out;
  // An unreadable statement becomes one marker line, so that a comparison can tell it apart from
  // an empty statement.
  if (!s) return {QStringLiteral("unreadable")};
  for (const StatementLine& l : *s)
    out << QString::number(l.id) + QLatin1Char('|') + l.text + QLatin1Char('|') + QString::number(l.amount);
  return out;
}

QStringList ids(const std::optional<Statement>& s) {
  QStringList out;
  // An unreadable statement counts as no lines here.
  for (const StatementLine& l : s.value_or(Statement{})) out << QString::number(l.id);
  return out;
}

// Triggers make every INSERT and DELETE on the table abort with an error. Rows already in the
// table stay, and updates are not affected.
void denyWrites(const QString& table) {
  for (const char* op : {"INSERT", "DELETE"})
    QVERIFY(store::exec(File::Data,
                        QStringLiteral("CREATE TRIGGER deny_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                            .arg(table, QLatin1String(op))));
}

int count(const QString& table) {
  return store::scalar(File::Data, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

}  // namespace

class CashRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // One ledger with a row of every case the statement and the balance tell apart.
  void personStatementAndBalance() {
    // Each test slot gets its own ProgramFolder, so ids start afresh in every table.
    testsupport::ProgramFolder pf;
    const QString aliBlank = kAli + QLatin1Char(' ');
    QList<qint64> listed;
    for (int k = 1; k <= 6; ++k) {  // kinds 1-6, each with the sign its kind has
      // This gives kinds 1 to 6 the amounts 100, 200, -300, -400, 500 and 600, each with a sign
      // its kind accepts, so all six are listed.
      const double ra = (k == 3 || k == 4) ? -100 * k : 100 * k;
      listed << insertRow({kAli, {}, ra, 0, k});
    }
    // This row is listed because the purchase test ignores ba. It is not counted in the balance
    // because its ba is negative.
    listed << insertRow({{}, kAli, -700, -50, 1, 0, QStringLiteral("12")});  // purchase, ba < 0: listed, not counted
    insertRow({kAli, {}, -30, -30, 2, 1});                                   // cash discount row: neither
    insertRow({kAli, {}, 0, 0, 6});                                          // ra 0: counted (adds nothing), not listed
    insertRow({kAli, {}, 40, 0, 3});                // sign unfit for its kind: counted, not listed
    insertRow({kAli, {}, -40, 0, 6});               // likewise
    listed << insertRow({{}, kAli, 900, 0, 6});     // the person as seller
    listed << insertRow({kAli, kAli, 1000, 0, 5});  // on both sides: once
    insertRow({aliBlank, {}, 5000, 0, 5});          // another person
    insertRow({kReza, {}, 7000, 0, 2});
    listed << insertRow({kAli, {}, 80, QVariant(), 6});  // ba null: listed, not counted

    // The statement must match the walk line for line, including order, text and amount.
    QCOMPARE(lines(personStatement(kAli)), walkPersonStatement(kAli));
    QStringList expected;
    for (qint64 id : listed) expected << QString::number(id);
    QCOMPARE(ids(personStatement(kAli)), expected);
    // The first listed row is kind 1 and so carries the purchase prefix before fn "d". The second
    // row is kind 2 and carries the sale prefix.
    QCOMPARE(personStatement(kAli)->first().text, QStringLiteral("فاكتور خريد شماره :  d"));
    QCOMPARE(personStatement(kAli)->at(1).text, QStringLiteral("فاكتور فروش شماره :  d"));
    // 100 + 200 - 300 - 400 + 500 + 600 + 0 + 40 - 40 + 900 + 1000 (the purchase row and the
    // discount row have a negative ba).
    QCOMPARE(ledger::balanceOf(kAli), std::optional<double>(2600));
    // The name with a trailing blank has exactly its own one row.
    QCOMPARE(ids(personStatement(aliBlank)).size(), 1);
    // A person with no rows gets an empty statement, not an unreadable one.
    QVERIFY(personStatement(QStringLiteral("x"))->isEmpty());
  }

  // The other windows' statements and sums: only their own rows, in id order.
  void otherStatements() {
    testsupport::ProgramFolder pf;
    // Opening balances: bn only, kinds 4 and 5 only, either sign.
    const qint64 o1 = insertRow({kAli, {}, -300, 0, 4});
    insertRow({{}, kAli, 200, 0, 5});
    insertRow({kAli, {}, 150, 0, 2});
    const qint64 o2 = insertRow({kAli, {}, -20, 0, 5});
    insertRow({kAli + QLatin1Char(' '), {}, 10, 0, 5});
    QCOMPARE(ids(openingStatement(kAli)), (QStringList{QString::number(o1), QString::number(o2)}));

    // Owners: deposits and withdrawals of one owner.
    QVERIFY(addOwnerMovement({kAli, QStringLiteral("1403/02/01"), 1000, QStringLiteral("a")}, true));
    QVERIFY(addOwnerMovement({kReza, QStringLiteral("1403/01/01"), 50, QStringLiteral("b")}, true));
    QVERIFY(addOwnerMovement({kAli, QStringLiteral("1403/01/01"), 300, QStringLiteral("c")}, false));
    QVERIFY(addOwnerMovement({kAli + QLatin1Char(' '), QStringLiteral("1403/01/01"), 9, QStringLiteral("e")}, true));
    QCOMPARE(ownerBalance(kAli), std::optional<double>(700));
    // The lines are ids 1 and 3 in id order. Row c carries the earlier date but still comes after
    // a, so date plays no part in the order. The withdrawal shows as -300.
    QCOMPARE(lines(ownerStatement(kAli)), (QStringList{QStringLiteral("1|a|1000"), QStringLiteral("3|c|-300")}));
    // An owner with no rows has a total of 0 rather than none.
    QCOMPARE(ownerBalance(QStringLiteral("x")), std::optional<double>(0));

    // Expense heads: one head's rows, the other heads' left out.
    const QString water = expenseHeads().first(), other = expenseHeads().last();
    QCOMPARE(expenseHeads().size(), 12);
    QCOMPARE(other, QStringLiteral("هزينه هاي متفرقه"));
    QVERIFY(addExpense({water, QStringLiteral("1403/03/01"), 120, QStringLiteral("w1")}));
    QVERIFY(addExpense({other, QStringLiteral("1403/01/01"), 70, QStringLiteral("o")}));
    QVERIFY(addExpense({water, QStringLiteral("1403/01/01"), 30.5, QStringLiteral("w2")}));
    // Only this head's two rows are summed: 120 + 30.5 = 150.5. The other head's 70 is not added,
    // and the lines again follow id order rather than date.
    QCOMPARE(headTotal(water), std::optional<double>(150.5));
    QCOMPARE(lines(headStatement(water)), (QStringList{QStringLiteral("1|w1|120"), QStringLiteral("3|w2|30.5")}));
    // shownRow looks up one stored row by book and id. A missing id, such as 99 in the owner book,
    // gives none.
    const auto shown = shownRow(Book::Expenses, 3);
    QVERIFY(shown);
    QCOMPARE(shown->da, QStringLiteral("1403/01/01"));
    QCOMPARE(shown->text, QStringLiteral("w2"));
    QCOMPARE(shown->amount, 30.5);
    QVERIFY(!shownRow(Book::Owners, 99));
  }

  // A statement's date and description read as the store gives each value's text, whatever it
  // holds: Persian text, a text led by a byte-order mark, a whole number, a real, null.
  void statementTexts_data() {
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text") << QVariant(QStringLiteral("هزينه آب ۱۲"));
    QTest::newRow("byte-order mark") << QVariant(QStringLiteral("\uFEFFx"));
    QTest::newRow("whole number") << QVariant(qlonglong(1403));
    QTest::newRow("real") << QVariant(12.5);
    QTest::newRow("null") << QVariant();
  }
  // The test stores the value as both the date and the description of one row, then adds a plain
  // second row. It reads the texts the store itself gives through a Cursor and requires the
  // statement to show the same texts in the same order.
  void statementTexts() {
    QFETCH(QVariant, value);
    testsupport::ProgramFolder pf;
    const QString water = expenseHeads().first();
    QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES (?, ?, ?, 5)"),
                        {water, value, value}));
    QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES (?, 'b', 'a', 6)"),
                        {water}));
    store::Cursor q(File::Data, QStringLiteral("SELECT da, disc FROM t18 ORDER BY id"));
    QStringList stored;
    while (q.next()) stored << q.text(0) + QLatin1Char('|') + q.text(1);
    QStringList read;
    for (const StatementLine& l : headStatement(water).value_or(Statement{})) read << l.da + QLatin1Char('|') + l.text;
    QCOMPARE(read, stored);
    // without(0) drops the first line, which leaves only the plain row.
    const std::optional<Statement> rest = headStatement(water)->without(0);
    QCOMPARE(rest->size(), 1);
    QCOMPARE(rest->first().da + QLatin1Char('|') + rest->first().text, stored.last());
  }

  void amountParse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");  // -1: refused
    // A refused text has the sentinel -1. This is safe because no accepted row expects -1 (the
    // negative row is -5). Refused are: bad groups, exponents, parentheses, 17 whole digits, and a
    // grouped 19-digit number.
    for (const char* bad : {"", "abc", "12/5", "1,50", "1e3", "(100)", "12345678901234567", "1,234,567,890,123,456"})
      QTest::newRow(bad) << QString::fromLatin1(bad) << -1.0;
    // The Persian grouping sign is refused where the comma is accepted, while Persian digits alone
    // are read (the 1500 row below).
    QTest::newRow("persian grouping") << QStringLiteral("۱٬۵۰۰") << -1.0;
    QTest::newRow("grouped") << QStringLiteral("1,500") << 1500.0;
    QTest::newRow("persian") << QStringLiteral("۱۵۰۰") << 1500.0;
    QTest::newRow("zero") << QStringLiteral("0") << 0.0;
    QTest::newRow("negative") << QStringLiteral("-5") << -5.0;
    QTest::newRow("15 digits") << QStringLiteral("123456789012345") << 123456789012345.0;
    // Trailing decimal zeros do not count toward the limit. This text has 17 digits, but its value
    // has 14 whole digits and is accepted.
    QTest::newRow("trailing decimal zeros") << QStringLiteral("12345678901234.500") << 12345678901234.5;
  }
  void amountParse() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const std::optional<double> v = parseAmount(text);
    if (value == -1.0) QVERIFY2(!v, qPrintable(QString::number(v.value_or(0))));
    else QCOMPARE(v, std::optional<double>(value));
  }

  // receiptAsks and withdrawalAsks ask when the amount exceeds a positive balance, or when the
  // balance is 0 or below. paymentAsks mirrors this on a negative balance. Equal amounts never
  // ask.
  void questions_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("asks");
    QTest::newRow("receipt equal") << "receipt" << 1500.0 << 1500.0 << false;
    QTest::newRow("receipt one more") << "receipt" << 1500.0 << 1501.0 << true;
    // 0.1 + 0.2 is slightly above 0.3 as a double, yet this row expects no question.
    QTest::newRow("receipt float sum") << "receipt" << 0.1 + 0.2 << 0.3 << false;
    QTest::newRow("receipt balance 0") << "receipt" << 0.0 << 1.0 << true;
    QTest::newRow("receipt balance negative") << "receipt" << -10.0 << 1.0 << true;
    QTest::newRow("payment settles") << "payment" << -1500.0 << 1500.0 << false;
    QTest::newRow("payment one more") << "payment" << -1500.0 << 1501.0 << true;
    QTest::newRow("payment balance 0") << "payment" << 0.0 << 1.0 << true;
    QTest::newRow("payment balance positive") << "payment" << 200.0 << 1.0 << true;
    QTest::newRow("withdrawal equal") << "withdrawal" << 500.0 << 500.0 << false;
    QTest::newRow("withdrawal more") << "withdrawal" << 500.0 << 501.0 << true;
    QTest::newRow("withdrawal balance 0") << "withdrawal" << 0.0 << 1.0 << true;
    QTest::newRow("withdrawal balance negative") << "withdrawal" << -5.0 << 1.0 << true;
  }
  void questions() {
    QFETCH(QString, which);
    QFETCH(double, balance);
    QFETCH(double, amount);
    QFETCH(bool, asks);
    const bool got = which == QLatin1String("receipt")   ? receiptAsks(balance, amount)
                     : which == QLatin1String("payment") ? paymentAsks(balance, amount)
                                                         : withdrawalAsks(balance, amount);
    QCOMPARE(got, asks);
  }

  // Every row a person's statement can list, with the receive and the pay window's answer.
  void deleteGuards_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("ra");
    QTest::addColumn<int>("off");
    QTest::addColumn<int>("receive");
    QTest::addColumn<int>("pay");
    auto row = [](const char* name, int k, double ra, int off, Refusal r, Refusal p) {
      QTest::newRow(name) << k << ra << off << int(r) << int(p);
    };
    row("receipt", 3, -100, 0, Refusal::None, Refusal::Sign);
    row("payment", 6, 100, 0, Refusal::Sign, Refusal::None);
    row("opening debt", 4, -100, 0, Refusal::OpeningDebt, Refusal::Sign);
    row("opening claim", 5, 100, 0, Refusal::Sign, Refusal::OpeningClaim);
    row("sale", 2, 100, 0, Refusal::Sign, Refusal::Sale);
    row("sale discount, negative", 2, -100, 1, Refusal::Discount, Refusal::Sign);
    row("sale discount, positive", 2, 100, 1, Refusal::Sign, Refusal::Discount);
    row("purchase credit", 1, -100, 0, Refusal::Purchase, Refusal::Sign);
    row("purchase positive", 1, 100, 0, Refusal::Sign, Refusal::None);
    row("purchase discount", 1, 100, 1, Refusal::Sign, Refusal::Discount);
  }
  void deleteGuards() {
    QFETCH(int, kind);
    QFETCH(double, ra);
    QFETCH(int, off);
    QFETCH(int, receive);
    QFETCH(int, pay);
    testsupport::ProgramFolder pf;
    const qint64 id = insertRow({kAli, {}, ra, 0, kind, off});
    QCOMPARE(int(receiptDeleteGuard(id, ra)), receive);
    QCOMPARE(int(paymentDeleteGuard(id, ra)), pay);
    // A row that is gone: the sign guard still comes first.
    QVERIFY(store::exec(File::Data, QStringLiteral("DELETE FROM t5 WHERE id = ?"), {id}));
    QCOMPARE(receiptDeleteGuard(id, -1), Refusal::NotFound);
    QCOMPARE(paymentDeleteGuard(id, 1), Refusal::NotFound);
    QCOMPARE(existsGuard(Book::Ledger, id), Refusal::NotFound);
    QCOMPARE(deleteRow(Book::Ledger, id), DeleteResult::NotFound);
  }

  // Window x option -> table, kind, sign of the stored amount.
  void rowsWritten_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("amount");
    // clang-format off
    QTest::newRow("receipt") << "receipt" << "t5" << 3 << -1500.0;
    QTest::newRow("payment") << "payment" << "t5" << 6 << 1500.0;
    QTest::newRow("opening claim") << "claim" << "t5" << 5 << 1500.0;
    QTest::newRow("opening debt") << "debt" << "t5" << 4 << -1500.0;
    QTest::newRow("deposit") << "deposit" << "t17" << 0 << 1500.0;
    QTest::newRow("withdrawal") << "withdrawal" << "t17" << 1 << -1500.0;
    QTest::newRow("expense") << "expense" << "t18" << -1 << 1500.0;
    // clang-format on
  }
  void rowsWritten() {
    QFETCH(QString, writer);
    QFETCH(QString, table);
    QFETCH(int, kind);
    QFETCH(double, amount);
    testsupport::ProgramFolder pf;
    // The apostrophe and double quotes must come back unchanged in the stored description.
    const QString description = QStringLiteral("it's \"quoted\"");
    const Entry e{kAli, QStringLiteral("1403/05/10"), 1500, description};
    const QHash<QString, std::function<bool()>> writers{
        {QStringLiteral("receipt"), [&] { return addReceipt(e); }},
        {QStringLiteral("payment"), [&] { return addPayment(e); }},
        {QStringLiteral("claim"), [&] { return addOpeningBalance(e, true); }},
        {QStringLiteral("debt"), [&] { return addOpeningBalance(e, false); }},
        {QStringLiteral("deposit"), [&] { return addOwnerMovement(e, true); }},
        {QStringLiteral("withdrawal"), [&] { return addOwnerMovement(e, false); }},
        {QStringLiteral("expense"), [&] { return addExpense(e); }}};
    QVERIFY(writers[writer]());
    const bool expense = table == QLatin1String("t18");
    // For t18 the fifth column is a NULL placeholder, so one set of column indexes fits both
    // queries. The kind is then skipped for expenses.
    store::Query q(File::Data, expense ? QStringLiteral("SELECT costn, disc, da, m, NULL FROM t18")
                                       : QStringLiteral("SELECT bn, fn, da, ra, khph FROM %1").arg(table));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), kAli);
    QCOMPARE(q.value(1).toString(), description);
    QCOMPARE(q.value(2).toString(), QStringLiteral("1403/05/10"));
    QCOMPARE(q.value(3).toDouble(), amount);
    if (!expense) QCOMPARE(q.value(4).toInt(), kind);
    QVERIFY(!q.next());
    if (table == QLatin1String("t5")) {  // nothing else set: ba, off and tax keep their defaults
      store::Query d(File::Data, QStringLiteral("SELECT ba, off, tax, sn, pn FROM t5"));
      QVERIFY(d.next());
      QCOMPARE(d.value(0).toDouble(), 0.0);
      QCOMPARE(d.value(1).toInt(), 0);
      QCOMPARE(d.value(2).toInt(), 0);
      QVERIFY(d.value(3).isNull() && d.value(4).isNull());
    }
  }

  // The writes' own guard under the windows' amount check: an amount not above 0, or one that
  // cannot be stored as it is, is written by none of them.
  void amountsNoBoxHolds_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("written");
    QTest::newRow("negative") << -5.0 << false;
    QTest::newRow("zero") << 0.0 << false;
    QTest::newRow("16 digits") << 1e15 << false;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false;
    QTest::newRow("15 digits") << 999999999999999.0 << true;
  }
  void amountsNoBoxHolds() {
    QFETCH(double, amount);
    QFETCH(bool, written);
    testsupport::ProgramFolder pf;
    const Entry e{kAli, QStringLiteral("1403/05/10"), amount, QStringLiteral("x")};
    const QList<std::function<bool()>> writers{[&] { return addReceipt(e); },
                                               [&] { return addPayment(e); },
                                               [&] { return addOpeningBalance(e, true); },
                                               [&] { return addOpeningBalance(e, false); },
                                               [&] { return addOwnerMovement(e, true); },
                                               [&] { return addOwnerMovement(e, false); },
                                               [&] { return addExpense(e); }};
    for (const auto& write : writers) QCOMPARE(write(), written);
    const int rows = count(QStringLiteral("t5")) + count(QStringLiteral("t17")) + count(QStringLiteral("t18"));
    // Each accepted writer adds exactly one row to t5, t17 or t18, so seven writers give 7 rows. A
    // refused amount leaves all three tables empty.
    QCOMPARE(rows, written ? 7 : 0);
  }

  // A refused write leaves the table as it was and says so.
  void refusedWrites() {
    testsupport::ProgramFolder pf;
    // One t5 row and one t17 row are written before the triggers exist, so the deletes later find
    // real rows.
    const qint64 id = insertRow({kAli, {}, -100, 0, 3});
    QVERIFY(addOwnerMovement({kAli, QStringLiteral("1403/01/01"), 5, QStringLiteral("x")}, true));
    for (const QString& t : {QStringLiteral("t5"), QStringLiteral("t17"), QStringLiteral("t18")}) denyWrites(t);
    const Entry e{kAli, QStringLiteral("1403/05/10"), 10, QStringLiteral("x")};
    QVERIFY(!addReceipt(e));
    QVERIFY(!addOwnerMovement(e, false));
    QVERIFY(!addExpense(e));
    // Because the rows exist, a blocked delete reports StoreFailed, not NotFound. The counts then
    // show that nothing was removed and nothing added.
    QCOMPARE(deleteRow(Book::Ledger, id), DeleteResult::StoreFailed);
    QCOMPARE(deleteRow(Book::Owners, 1), DeleteResult::StoreFailed);
    QCOMPARE(count(QStringLiteral("t5")), 1);
    QCOMPARE(count(QStringLiteral("t17")), 1);
    QCOMPARE(count(QStringLiteral("t18")), 0);
  }

  // A statement whose rows cannot be read (another copy's commit held as its first row is read,
  // on a connection that knows the tables already) is none, never an empty statement.
  void unreadableStatementIsNone() {
    testsupport::ProgramFolder pf;
    insertRow({kAli, {}, -50, 0, 4});
    // A connection is held open, and the count below reads t5 through the store before the commit
    // is held, so the tables are already known when the statement is read.
    const store::Connection handler = store::Connection::open(File::Data);
    QCOMPARE(count(QStringLiteral("t5")), 1);
    // CommitUnderWay holds a commit on the program folder's data file. The statement read that
    // follows cannot read its rows, so it must return none, which lines() shows as the one marker
    // line.
    testsupport::CommitUnderWay commit(pf.file(QStringLiteral("data.mdb")));
    QVERIFY(commit.held());
    QCOMPARE(lines(openingStatement(kAli)), QStringList{QStringLiteral("unreadable")});
  }
};

QTEST_GUILESS_MAIN(CashRulesTest)
#include "tst_cash_rules.moc"

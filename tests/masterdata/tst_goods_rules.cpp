// Goods register rules: the next code, duplicates of code and name, the checks on typed
// numbers and names, the defaults, the price change and the delete guard.
#include <QtTest>

#include "masterdata/goods_rules.h"
#include "store/query.h"
#include "support/fixture.h"

using namespace masterdata::goods;
using store::File;

// These declarations let QTest::addColumn and QFETCH carry Outcome and Field values in the data
// tables below.
Q_DECLARE_METATYPE(masterdata::goods::Outcome)
Q_DECLARE_METATYPE(masterdata::goods::Field)

namespace {

// Adds a goods row with unit "عدد" and description "desc", and returns the highest id in t3
// afterwards as the new row's id, or -1 when add() refuses. The defaults of 12 pieces, purchase
// 100 and sale 150 are the values the apply and refusal tests later expect to find unchanged.
qint64 addItem(const QString& code, const QString& name, const QString& pieces = QStringLiteral("12"),
               const QString& purchase = QStringLiteral("100"), const QString& sale = QStringLiteral("150")) {
  const Result r = add({code, name, QStringLiteral("عدد"), pieces, purchase, sale, QStringLiteral("desc")});
  if (!r.ok()) return -1;
  return store::scalar(File::Data, QStringLiteral("SELECT MAX(id) FROM t3")).toLongLong();
}

// Counts every t3 row; the tests use it to show that a refused call stored nothing.
int goodsCount() { return store::scalar(File::Data, QStringLiteral("SELECT COUNT(*) FROM t3")).toInt(); }

// Puts one t5 row whose pn is the goods name and whose khph is the given kind. If the insert
// fails, QVERIFY leaves only this helper, but the test is still marked as failed.
void addLedgerRow(const QString& goodsName, int kind) {
  QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO t5 (fn, pn, khph, qu) VALUES ('1', ?, ?, 1)"),
                      {goodsName, kind}));
}

// Makes every write to t3 fail, as a store that refuses the row would.
void refuseGoodsWrites() {
  // Creates one trigger for each statement kind. %1 fills both the trigger name and the event, so
  // the triggers come out as refuse_INSERT, refuse_UPDATE and refuse_DELETE. It is called after
  // the test's first item is stored, so that setup write still succeeds.
  for (const char* op : {"INSERT", "UPDATE", "DELETE"})
    QVERIFY(store::exec(File::Data, QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON t3 "
                                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                        .arg(QLatin1String(op))));
}

}  // namespace

// The "empty table" row expects 1 as the next code, so each case relies on its own
// testsupport::ProgramFolder starting with no goods.
class TestGoodsRules : public QObject {
  Q_OBJECT
 private slots:
  // The proposed code is the highest stored code plus one, compared as numbers. For example, codes
  // 1, 100 and 2 give 101, and codes 10 and 9 give 11, where a text comparison would pick "9" and
  // give 10. Deleting the highest code makes it the proposal again, but an inner gap is never
  // filled.
  void pernum_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<qint64>("next");
    QTest::newRow("empty table") << QStringList{} << QStringList{} << qint64(1);
    QTest::newRow("1 2 3") << QStringList{"1", "2", "3"} << QStringList{} << qint64(4);
    QTest::newRow("highest deleted is proposed again") << QStringList{"1", "2", "3"} << QStringList{"3"} << qint64(3);
    QTest::newRow("a gap is not filled") << QStringList{"1", "2", "3"} << QStringList{"2"} << qint64(4);
    QTest::newRow("edited code 100") << QStringList{"1", "100", "2"} << QStringList{} << qint64(101);
    QTest::newRow("numbers, not text: 9 below 10") << QStringList{"10", "9"} << QStringList{} << qint64(11);
  }
  void pernum() {
    QFETCH(QStringList, codes);
    QFETCH(QStringList, deleted);
    QFETCH(qint64, next);
    testsupport::ProgramFolder pf;
    QHash<QString, qint64> ids;
    // Each item gets the name "item " plus its code, so the duplicate-name check never refuses
    // one. The ids are kept by code because remove() works on a row id.
    for (const QString& c : codes) ids[c] = addItem(c, QStringLiteral("item ") + c);
    for (const QString& c : deleted) QVERIFY(remove(ids[c]).ok());
    QCOMPARE(masterdata::goods::pernum(), next);
  }

  // What add() makes of the typed boxes: refused with the box to correct, or stored as read.
  void add_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("purchase");
    QTest::addColumn<QString>("sale");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Field>("field");
    // The stored column holds the expected co, perunitn, pr and sr. It is empty on rows where
    // add() must refuse.
    QTest::addColumn<QVariantList>("stored");  // co, perunitn, pr, sr

    const QString u = QStringLiteral("عدد");
    auto ok = [](qint64 co, double n, double pr, double sr) { return QVariantList{co, n, pr, sr}; };
    QTest::newRow("plain") << "5" << "Bolt" << u << "12" << "100" << "150" << Outcome::Ok << Field::None
                           << ok(5, 12, 100, 150);
    // Empty boxes are not refused: pieces defaults to 1 and both prices default to 0.
    QTest::newRow("defaults of empty boxes") << "5" << "Bolt" << u << "" << "" << "" << Outcome::Ok << Field::None
                                             << ok(5, 1, 0, 0);
    // A comma only groups thousands. "1,500" as a code is stored as 1500, and "1,500.5" as a price
    // is stored as 1500.5.
    QTest::newRow("grouped numbers") << "1,500" << "Bolt" << u << "2" << "1,234,567" << "1,500.5" << Outcome::Ok
                                     << Field::None << ok(1500, 2, 1234567, 1500.5);
    // Persian and Arabic-Indic digits are read as their ASCII values, so "۱,۵۰۰" becomes 1500 and
    // "٤٥" becomes 45.
    QTest::newRow("persian digits") << "۱۲" << "Bolt" << u << "۳" << "۱,۵۰۰" << "٤٥" << Outcome::Ok << Field::None
                                    << ok(12, 3, 1500, 45);
    // The Persian thousands sign is not taken as grouping, so the purchase box is refused.
    QTest::newRow("persian shift-2 sign in a price") << "5" << "Bolt" << u << "" << "۱٬۵۰۰" << "" << Outcome::BadNumber
                                                     << Field::Purchase << QVariantList{};
    QTest::newRow("leading zero dropped") << "007" << "Bolt" << u << "" << "" << "" << Outcome::Ok << Field::None
                                          << ok(7, 1, 0, 0);
    // A name made only of blanks counts as present and is stored as typed.
    QTest::newRow("blanks-only name is a name") << "5" << "   " << u << "" << "" << "" << Outcome::Ok << Field::None
                                                << ok(5, 1, 0, 0);
    QTest::newRow("code missing") << "" << "Bolt" << u << "" << "" << "" << Outcome::Missing << Field::Code
                                  << QVariantList{};
    QTest::newRow("unit missing") << "5" << "Bolt" << "" << "" << "" << "" << Outcome::Missing << Field::Unit
                                  << QVariantList{};
    QTest::newRow("code with slash") << "12/3" << "Bolt" << u << "" << "" << "" << Outcome::BadNumber << Field::Code
                                     << QVariantList{};
    QTest::newRow("code with shift-digit symbol") << "1%" << "Bolt" << u << "" << "" << "" << Outcome::BadNumber
                                                  << Field::Code << QVariantList{};
    QTest::newRow("code not whole") << "12.5" << "Bolt" << u << "" << "" << "" << Outcome::BadNumber << Field::Code
                                    << QVariantList{};
    // A code this long is refused even though it is a whole number.
    QTest::newRow("code too large") << "1000000000000000" << "Bolt" << u << "" << "" << "" << Outcome::BadNumber
                                    << Field::Code << QVariantList{};
    QTest::newRow("pieces 0") << "5" << "Bolt" << u << "0" << "" << "" << Outcome::BadNumber << Field::Pieces
                              << QVariantList{};
    QTest::newRow("pieces letters") << "5" << "Bolt" << u << "ab" << "" << "" << Outcome::BadNumber << Field::Pieces
                                    << QVariantList{};
    QTest::newRow("price with slash") << "5" << "Bolt" << u << "" << "10/5" << "" << Outcome::BadNumber
                                      << Field::Purchase << QVariantList{};
    // "1,50" has a group that is not three digits, so the sale box is refused.
    QTest::newRow("price badly grouped") << "5" << "Bolt" << u << "" << "" << "1,50" << Outcome::BadNumber
                                         << Field::Sale << QVariantList{};
    QTest::newRow("price with shift-digit symbol") << "5" << "Bolt" << u << "" << "@" << "" << Outcome::BadNumber
                                                   << Field::Purchase << QVariantList{};
    QTest::newRow("negative price") << "5" << "Bolt" << u << "" << "" << "-5" << Outcome::BadNumber << Field::Sale
                                    << QVariantList{};
    QTest::newRow("discount row name") << "5" << kDiscountRowName << u << "" << "" << "" << Outcome::ReservedName
                                       << Field::Name << QVariantList{};
    QTest::newRow("tax row name") << "5" << kTaxRowName << u << "" << "" << "" << Outcome::ReservedName
                                  << Field::Name << QVariantList{};
  }
  // The last box is passed as QString(), so a stored row must hold an empty dis.
  void add() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, pieces);
    QFETCH(QString, purchase);
    QFETCH(QString, sale);
    QFETCH(Outcome, outcome);
    QFETCH(Field, field);
    QFETCH(QVariantList, stored);
    testsupport::ProgramFolder pf;
    const Result r = masterdata::goods::add({code, name, unit, pieces, purchase, sale, QString()});
    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.field, field);
    // A refusal must leave t3 empty, because each case starts from an empty table.
    if (!r.ok()) {
      QCOMPARE(goodsCount(), 0);
      return;
    }
    // Exactly one row must exist. The name and unit come back exactly as typed, including a name
    // made only of blanks.
    store::Query q(File::Data, QStringLiteral("SELECT co, perunitn, pr, sr, pn, unitn, dis FROM t3"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), stored[0].toLongLong());
    // Columns 1 to 3 (perunitn, pr, sr) are compared as doubles, because a price such as 1500.5 is
    // not whole.
    for (int i = 1; i < 4; ++i) QCOMPARE(q.value(i).toDouble(), stored[i].toDouble());
    QCOMPARE(q.value(4).toString(), name);
    QCOMPARE(q.value(5).toString(), unit);
    QCOMPARE(q.value(6).toString(), QString());
    QVERIFY(!q.next());
  }

  // Stored: code 12 "Nut" (first row), code 30 "Bolt".
  void duplicate_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Field>("field");
    QTest::newRow("same code") << "12" << "Washer" << Outcome::DuplicateCode << Field::Code;
    QTest::newRow("012 is code 12") << "012" << "Washer" << Outcome::DuplicateCode << Field::Code;
    QTest::newRow("persian 12 is code 12") << "۱۲" << "Washer" << Outcome::DuplicateCode << Field::Code;
    QTest::newRow("same name") << "13" << "Nut" << Outcome::DuplicateName << Field::Name;
    QTest::newRow("code and name of one row: code") << "12" << "Nut" << Outcome::DuplicateCode << Field::Code;
    QTest::newRow("code's row first: code") << "12" << "Bolt" << Outcome::DuplicateCode << Field::Code;
    QTest::newRow("name's row first: name") << "30" << "Nut" << Outcome::DuplicateName << Field::Name;
    QTest::newRow("other letter case") << "13" << "nut" << Outcome::Ok << Field::None;
    QTest::newRow("trailing blank") << "13" << "Nut " << Outcome::Ok << Field::None;
  }
  void duplicate() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(Outcome, outcome);
    QFETCH(Field, field);
    testsupport::ProgramFolder pf;
    QVERIFY(addItem(QStringLiteral("12"), QStringLiteral("Nut")) > 0);
    QVERIFY(addItem(QStringLiteral("30"), QStringLiteral("Bolt")) > 0);
    const Result r = masterdata::goods::add({code, name, QStringLiteral("عدد"), {}, {}, {}, {}});
    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.field, field);
    // A successful add leaves three rows; any refusal leaves the two from setup.
    QCOMPARE(goodsCount(), r.ok() ? 3 : 2);
  }

  // The Arabic and Persian letters are different code points, and nameExists does not fold one
  // into the other, so both spellings can be stored side by side.
  void persianLettersAreDistinctNames() {
    testsupport::ProgramFolder pf;
    const QString arabicYeh = QStringLiteral("كاشي");    // Arabic kaf and yeh
    const QString persianYeh = QStringLiteral("کاشی");   // Persian kaf and yeh
    QVERIFY(addItem(QStringLiteral("1"), arabicYeh) > 0);
    QVERIFY(nameExists(arabicYeh));
    QVERIFY(!nameExists(persianYeh));
    QVERIFY(addItem(QStringLiteral("2"), persianYeh) > 0);
  }

  // Look-up goes by the code's text after digit conversion, so "۱۲" finds 12. Unlike add(), a
  // leading zero, a trailing blank, a longer code or an empty text finds nothing. For example,
  // "012" misses here even though add() treats it as code 12.
  void lookUpMatchesTheCodeTextExactly() {
    testsupport::ProgramFolder pf;
    QVERIFY(addItem(QStringLiteral("1"), QStringLiteral("One")) > 0);
    QVERIFY(addItem(QStringLiteral("12"), QStringLiteral("Twelve")) > 0);
    QCOMPARE(findByCodeText(QStringLiteral("1"))->name, QStringLiteral("One"));
    QCOMPARE(findByCodeText(QStringLiteral("12"))->name, QStringLiteral("Twelve"));
    QCOMPARE(findByCodeText(QStringLiteral("۱۲"))->name, QStringLiteral("Twelve"));
    QVERIFY(!findByCodeText(QStringLiteral("123")));
    QVERIFY(!findByCodeText(QStringLiteral("012")));
    QVERIFY(!findByCodeText(QStringLiteral("12 ")));
    QVERIFY(!findByCodeText(QString()));
  }

  // The change of prices and pieces on a stored item (pieces 12, prices 100 and 150).
  void apply_data() {
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("purchase");
    QTest::addColumn<QString>("sale");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QVariantList>("after");  // perunitn, pr, sr
    QTest::newRow("all three") << "6" << "200" << "250" << Outcome::Ok << Field::None << QVariantList{6, 200, 250};
    QTest::newRow("pieces empty stores 1") << "" << "200" << "250" << Outcome::Ok << Field::None
                                           << QVariantList{1, 200, 250};
    QTest::newRow("sale price emptied keeps it") << "6" << "200" << "" << Outcome::Ok << Field::None
                                                 << QVariantList{6, 200, 150};
    QTest::newRow("both prices emptied") << "6" << "" << "" << Outcome::Ok << Field::None << QVariantList{6, 100, 150};
    QTest::newRow("grouped and persian") << "۲" << "1,200" << "۱,۵۰۰" << Outcome::Ok << Field::None
                                         << QVariantList{2, 1200, 1500};
    QTest::newRow("pieces 0 refused") << "0" << "200" << "250" << Outcome::BadNumber << Field::Pieces
                                      << QVariantList{12, 100, 150};
    QTest::newRow("pieces no number refused") << "1/2" << "200" << "250" << Outcome::BadNumber << Field::Pieces
                                              << QVariantList{12, 100, 150};
    QTest::newRow("price no number refused") << "6" << "2/00" << "250" << Outcome::BadNumber << Field::Purchase
                                             << QVariantList{12, 100, 150};
    QTest::newRow("sale price symbol refused") << "6" << "200" << "25#" << Outcome::BadNumber << Field::Sale
                                               << QVariantList{12, 100, 150};
  }
  void apply() {
    QFETCH(QString, pieces);
    QFETCH(QString, purchase);
    QFETCH(QString, sale);
    QFETCH(Outcome, outcome);
    QFETCH(Field, field);
    QFETCH(QVariantList, after);
    testsupport::ProgramFolder pf;
    // The second item and the ledger row are there to show that the change touches only the given
    // id. A ledger row on "Nut" does not block a price change, although it does block a delete.
    const qint64 id = addItem(QStringLiteral("7"), QStringLiteral("Nut"));
    const qint64 other = addItem(QStringLiteral("8"), QStringLiteral("Bolt"));
    addLedgerRow(QStringLiteral("Nut"), 1);
    const Result r = applyPriceChanges(id, pieces, purchase, sale);
    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.field, field);
    const Item it = *findById(id);
    QCOMPARE(it.pieces.toDouble(), after[0].toDouble());
    QCOMPARE(it.purchase.toDouble(), after[1].toDouble());
    QCOMPARE(it.sale.toDouble(), after[2].toDouble());
    // Nothing else changes: not the item's other fields, another item, or the ledger.
    QCOMPARE(it.codeText(), QStringLiteral("7"));
    QCOMPARE(it.name, QStringLiteral("Nut"));
    QCOMPARE(it.unit, QStringLiteral("عدد"));
    QCOMPARE(it.description, QStringLiteral("desc"));
    const Item o = *findById(other);
    QCOMPARE(o.pieces.toDouble(), 12.0);
    QCOMPARE(o.purchase.toDouble(), 100.0);
    QCOMPARE(o.sale.toDouble(), 150.0);
    // The ledger row must still be the only t5 row for "Nut" with quantity 1.
    QCOMPARE(store::scalar(File::Data, QStringLiteral("SELECT COUNT(*) FROM t5 WHERE pn = 'Nut' AND qu = 1")).toInt(), 1);
  }

  void applyToAnItemNoLongerStored() {
    testsupport::ProgramFolder pf;
    const qint64 id = addItem(QStringLiteral("7"), QStringLiteral("Nut"));
    QVERIFY(remove(id).ok());
    // Applying to a deleted id reports NotFound, and the row is not created again.
    QCOMPARE(applyPriceChanges(id, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")).outcome,
             Outcome::NotFound);
    QCOMPARE(goodsCount(), 0);
  }

  // Any t5 row, of any kind, whose pn equals the name exactly blocks the delete. A row for another
  // name, or for the name in a different letter case, does not.
  void deleteGuard_data() {
    QTest::addColumn<QString>("ledgerName");
    QTest::addColumn<int>("kind");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("no ledger row") << QString() << 0 << Outcome::Ok;
    QTest::newRow("on a sale line") << "Nut" << 1 << Outcome::InUse;
    QTest::newRow("on a row of any other kind") << "Nut" << 7 << Outcome::InUse;
    QTest::newRow("other item on the ledger") << "Bolt" << 1 << Outcome::Ok;
    QTest::newRow("name differs by case") << "nut" << 1 << Outcome::Ok;
  }
  void deleteGuard() {
    QFETCH(QString, ledgerName);
    QFETCH(int, kind);
    QFETCH(Outcome, outcome);
    testsupport::ProgramFolder pf;
    const qint64 id = addItem(QStringLiteral("1"), QStringLiteral("Nut"));
    const qint64 bolt = addItem(QStringLiteral("2"), QStringLiteral("Bolt"));
    if (!ledgerName.isEmpty()) addLedgerRow(ledgerName, kind);
    // isInUse must agree with the guard that remove() applies.
    QCOMPARE(isInUse(QStringLiteral("Nut")), outcome == Outcome::InUse);
    QCOMPARE(remove(id).outcome, outcome);
    // The item is gone only when remove() returns Ok; InUse leaves it stored.
    QCOMPARE(findById(id).has_value(), outcome != Outcome::Ok);
    QVERIFY(findById(bolt));  // the other item is never touched
  }

  void deleteActsOnTheItemsId() {
    testsupport::ProgramFolder pf;
    const qint64 nut = addItem(QStringLiteral("1"), QStringLiteral("Nut"));
    const qint64 bolt = addItem(QStringLiteral("2"), QStringLiteral("Bolt"));
    QVERIFY(remove(bolt).ok());
    QVERIFY(findById(nut));
    QVERIFY(!findById(bolt));
    // A second remove of the same id finds nothing, and does not fall back to the other item.
    QCOMPARE(remove(bolt).outcome, Outcome::NotFound);
  }

  void refusedWritesChangeNothing() {
    testsupport::ProgramFolder pf;
    const qint64 id = addItem(QStringLiteral("1"), QStringLiteral("Nut"));
    // From here every insert, update and delete on t3 aborts. Each call must report StoreFailed,
    // and the first row's count and prices must stay as they were.
    refuseGoodsWrites();
    QCOMPARE(masterdata::goods::add({"2", "Bolt", "عدد", {}, {}, {}, {}}).outcome, Outcome::StoreFailed);
    QCOMPARE(applyPriceChanges(id, "3", "300", "350").outcome, Outcome::StoreFailed);
    QCOMPARE(remove(id).outcome, Outcome::StoreFailed);
    QCOMPARE(goodsCount(), 1);
    const Item it = *findById(id);
    QCOMPARE(it.pieces.toDouble(), 12.0);
    QCOMPARE(it.purchase.toDouble(), 100.0);
  }
};

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, since these rule tests open no
// window.
QTEST_GUILESS_MAIN(TestGoodsRules)
#include "tst_goods_rules.moc"

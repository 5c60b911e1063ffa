// The party registers' rules over the store: proposed codes, exact-name uniqueness, the delete
// guard of each register, deletion of every row of a name, and store failures.
#include <QtTest>

#include "masterdata/party_rules.h"
#include "store/query.h"
#include "support/fixture.h"

using namespace masterdata;
using store::File;

namespace {
// Maps a register name to its register. "persons" and "owners" are matched exactly, and any other
// text, "marketers" included, falls through to the marketers register.
const PartyRegister* reg(const QString& which) {
  if (which == QLatin1String("persons")) return &personsRegister();
  if (which == QLatin1String("owners")) return &ownersRegister();
  return &marketersRegister();
}

// Writes only the code and the name with plain SQL, so the row skips addParty's checks. A failed
// insert returns from this helper with the failure recorded, but the calling test runs on.
void insertParty(const QString& table, int co, const QString& name) {
  QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO %1 (co,pn) VALUES (?,?)").arg(table), {co, name}));
}

// Counts rows whose name equals the text exactly under the store's `=` comparison. This mirrors
// what the rules are expected to treat as the same name.
int countNamed(const QString& table, const QString& name) {
  return store::scalar(File::Data, QStringLiteral("SELECT count(*) FROM %1 WHERE pn = ?").arg(table), {name}).toInt();
}

int rowCount(const QString& table) {
  return store::scalar(File::Data, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

// Makes the store refuse every write of the given kind on a table.
void refuse(const QString& table, const char* what) {
  // The trigger is named after both the table and the write kind. This lets a DELETE refusal and
  // an INSERT refusal sit on the same table together. RAISE(ABORT) makes each matching statement
  // fail.
  QVERIFY(store::exec(File::Data, QStringLiteral("CREATE TRIGGER deny_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                                      .arg(table, QLatin1String(what))));
}

const QString kAli = QStringLiteral(u"\u0639\u0644\u06CC");           // Persian yeh
const QString kAliArabic = QStringLiteral(u"\u0639\u0644\u064A");     // Arabic yeh
const QString kKamal = QStringLiteral(u"\u06A9\u0645\u0627\u0644");   // Persian kaf
const QString kKamalArabic = QStringLiteral(u"\u0643\u0645\u0627\u0644");  // Arabic kaf
}  // namespace

class TestPartyRules : public QObject {
  Q_OBJECT
 private slots:
  // One row per register, so every rule below is checked against all three tables.
  void codeIsRowCountPlusOneAndRepeatsAfterDeletes_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("persons") << "persons";
    QTest::newRow("owners") << "owners";
    QTest::newRow("marketers") << "marketers";
  }
  // The proposed code is the row count plus one. It is neither the highest code plus one nor a
  // free code, so after a delete an existing code comes back.
  void codeIsRowCountPlusOneAndRepeatsAfterDeletes() {
    QFETCH(QString, which);
    testsupport::ProgramFolder pf;
    const PartyRegister& r = *reg(which);
    // On an empty table the count is 0, so the proposal is 1.
    QCOMPARE(nextPartyCode(r), std::optional<int>(1));
    for (int i = 1; i <= 3; ++i) {
      QCOMPARE(nextPartyCode(r), std::optional<int>(i));
      QCOMPARE(addParty(r, {i, QStringLiteral("p%1").arg(i), {}, {}, {}}), AddResult::Added);
    }
    // This leaves p1 (code 1) and p3 (code 3). The count is 2, so the next proposal is 2 + 1 = 3,
    // which p3 already holds.
    QCOMPARE(deletePartyByName(r, QStringLiteral("p2")), DeleteResult::Deleted);
    QCOMPARE(nextPartyCode(r), std::optional<int>(3));  // code 3 is proposed a second time
    QCOMPARE(addParty(r, {3, QStringLiteral("p4"), {}, {}, {}}), AddResult::Added);
    // partyRows returns an optional list, empty when the table cannot be read. Codes come back as
    // text, in the order the rows were added.
    const auto rows = partyRows(r);
    QVERIFY(rows);
    QStringList codes, names;
    // The comma operator appends to both lists in one statement.
    for (const PartyRow& row : *rows) codes << row.co, names << row.pn;
    QCOMPARE(codes, QStringList({"1", "3", "3"}));
    QCOMPARE(names, QStringList({"p1", "p3", "p4"}));
    // The other two registers are untouched: each counts only its own table.
    for (const QString& other : {"persons", "owners", "marketers"})
      if (other != which) QCOMPARE(nextPartyCode(*reg(other)), std::optional<int>(1));
  }

  // Each field goes in and comes out unaltered. That covers outer blanks, quotes, a semicolon and
  // comment marks in the name, leading zeros in the national code, and an empty field.
  void storedFieldsAreExactlyAsTyped() {
    testsupport::ProgramFolder pf;
    const NewParty p{7, QStringLiteral(" O'Brien ; DROP TABLE t1 -- "), QStringLiteral("0012"), QString(),
                     QStringLiteral(u"\u062A\u0647\u0631\u0627\u0646 '")};
    QCOMPARE(addParty(personsRegister(), p), AddResult::Added);
    const auto rows = partyRows(personsRegister());
    QVERIFY(rows);
    QCOMPARE(rows->size(), 1);
    // The numeric code 7 is read back as the text "7".
    QCOMPARE(rows->at(0).co, QStringLiteral("7"));
    QCOMPARE(rows->at(0).pn, p.pn);
    // The leading zeros show the field is kept as text, not turned into a number.
    QCOMPARE(rows->at(0).cn, QStringLiteral("0012"));
    QCOMPARE(rows->at(0).di, QString());
    QCOMPARE(rows->at(0).ad, p.ad);
  }

  // A name is a duplicate only when the whole text is equal character for character.
  void duplicateNames_data() {
    // Each row gives the name stored first, the name typed second, and whether the second counts
    // as a duplicate of the first.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("same") << kAli << kAli << true;
    QTest::newRow("latin case") << "Ali" << "ali" << false;
    QTest::newRow("trailing blank") << kAli << kAli + QLatin1Char(' ') << false;
    QTest::newRow("leading blank") << kAli << QLatin1Char(' ') + kAli << false;
    QTest::newRow("stored with blank, same") << kAli + QLatin1Char(' ') << kAli + QLatin1Char(' ') << true;
    QTest::newRow("arabic yeh") << kAli << kAliArabic << false;
    QTest::newRow("arabic kaf") << kKamal << kKamalArabic << false;
    QTest::newRow("apostrophe, same") << "O'Neil" << "O'Neil" << true;
    QTest::newRow("apostrophe differs") << "O'Neil" << "ONeil" << false;
    // The `%` and `_` rows show the match is plain equality. Neither character acts as a wildcard
    // the way it would in LIKE.
    QTest::newRow("percent is no pattern") << "a%" << "ab%" << false;
    QTest::newRow("underscore is no pattern") << "a_c" << "abc" << false;
    QTest::newRow("blanks only") << "   " << "   " << true;
    QTest::newRow("blanks only, fewer") << "   " << "  " << false;
    // Names are compared as text, so "012" is a new name even though it has the same numeric value
    // as "12".
    QTest::newRow("digits") << "12" << "012" << false;
  }
  // All three registers share one fixture. Each writes only its own table, so the count check for
  // one register is not disturbed by the others.
  void duplicateNames() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, duplicate);
    testsupport::ProgramFolder pf;
    for (const QString& which : {"persons", "owners", "marketers"}) {
      const PartyRegister& r = *reg(which);
      QCOMPARE(addParty(r, {1, stored, {}, {}, {}}), AddResult::Added);
      // The optional is compared whole, so a failed read (no value) cannot pass for false.
      QCOMPARE(partyNameExists(r, typed), std::optional<bool>(duplicate));
      // A duplicate is refused with AddResult::Duplicate, and the row count below shows nothing
      // was written.
      QCOMPARE(addParty(r, {2, typed, {}, {}, {}}), duplicate ? AddResult::Duplicate : AddResult::Added);
      QCOMPARE(rowCount(r.table), duplicate ? 1 : 2);
    }
  }

  // An empty name neither matches a stored empty name nor can be added.
  void emptyNameIsNeverStoredNorMatched() {
    testsupport::ProgramFolder pf;
    // This row with an empty name is put in directly, since addParty would not store it.
    QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO t1 (co,pn) VALUES (1,'')")));
    // The answer is false even though a row with '' exists. The lookup does not report that row as
    // a match.
    QCOMPARE(partyNameExists(personsRegister(), QString()), std::optional<bool>(false));
    // The empty name is reported as StoreFailed rather than Duplicate, and the count below stays
    // at the one direct row.
    QCOMPARE(addParty(personsRegister(), {2, QString(), {}, {}, {}}), AddResult::StoreFailed);
    QCOMPARE(rowCount(QStringLiteral("t1")), 1);
  }

  // One guard row per case: which register deletes, which table and field names the party.
  void deleteGuard_data() {
    // Each row gives the register being deleted from, the table and field of one referencing row,
    // the value written there, and whether the delete must be refused.
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    const QString n = kAli;
    // A persons delete is blocked by t5.bn and t5.sn. An owners delete is blocked by t17.bn. A
    // marketers delete is blocked by t5.sn, t5.bn, t5.bazaryab and t6.bazaryab. Every other
    // pairing leaves the party free.
    QTest::newRow("person in t5.bn") << "persons" << "t5" << "bn" << n << true;
    QTest::newRow("person in t5.sn") << "persons" << "t5" << "sn" << n << true;
    QTest::newRow("person in t5.bn, trailing blank") << "persons" << "t5" << "bn" << n + ' ' << false;
    QTest::newRow("person in t5.bn, arabic yeh") << "persons" << "t5" << "bn" << kAliArabic << false;
    // Only marketers are looked up in bazaryab, so a person named there can still be deleted.
    QTest::newRow("person in t5.bazaryab only") << "persons" << "t5" << "bazaryab" << n << false;
    QTest::newRow("person in t6.bn only") << "persons" << "t6" << "bn" << n << false;
    QTest::newRow("person in t17.bn only") << "persons" << "t17" << "bn" << n << false;
    QTest::newRow("owner in t17.bn") << "owners" << "t17" << "bn" << n << true;
    QTest::newRow("t17 names another owner") << "owners" << "t17" << "bn" << "x" << false;
    QTest::newRow("owner in t5.bn only") << "owners" << "t5" << "bn" << n << false;
    QTest::newRow("owner in t5.sn only") << "owners" << "t5" << "sn" << n << false;
    QTest::newRow("marketer in t5.sn") << "marketers" << "t5" << "sn" << n << true;
    QTest::newRow("marketer in t5.bn") << "marketers" << "t5" << "bn" << n << true;
    QTest::newRow("marketer in t5.bazaryab") << "marketers" << "t5" << "bazaryab" << n << true;
    QTest::newRow("marketer in t6.bazaryab") << "marketers" << "t6" << "bazaryab" << n << true;
    QTest::newRow("marketer in t6.bn only") << "marketers" << "t6" << "bn" << n << false;
    QTest::newRow("marketer in t17.bn only") << "marketers" << "t17" << "bn" << n << false;
  }
  // The party is always stored as kAli with code 1. Only the referencing value changes, so the
  // blank and yeh rows show the guard also compares exact text.
  void deleteGuard() {
    QFETCH(QString, which);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    testsupport::ProgramFolder pf;
    const PartyRegister& r = *reg(which);
    insertParty(r.table, 1, kAli);
    // The referencing row sets only the one field under test. The field name is double-quoted so
    // it is read as a column name.
    QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO %1 (\"%2\") VALUES (?)").arg(table, field), {value}));
    QCOMPARE(partyDeleteGuard(r, kAli), refused ? GuardResult::Referenced : GuardResult::Free);
    // Starting at -1 proves deletePartyByName writes the count on both paths: 0 when refused, 1
    // when the single row goes.
    int removed = -1;
    QCOMPARE(deletePartyByName(r, kAli, &removed), refused ? DeleteResult::Refused : DeleteResult::Deleted);
    QCOMPARE(removed, refused ? 0 : 1);
    QCOMPARE(countNamed(r.table, kAli), refused ? 1 : 0);
  }

  void guardOnEveryKindOfMovement() {
    testsupport::ProgramFolder pf;
    insertParty(QStringLiteral("t1"), 1, kAli);
    // t5 is emptied before each insert, so exactly one referencing row exists each round. Every
    // khph value from 1 to 6 must block the delete on its own.
    for (int kind = 1; kind <= 6; ++kind) {
      QVERIFY(store::exec(File::Data, QStringLiteral("DELETE FROM t5")));
      QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO t5 (khph,bn,ra) VALUES (?,?,?)"), {kind, kAli, 100}));
      QCOMPARE(deletePartyByName(personsRegister(), kAli), DeleteResult::Refused);
    }
    QCOMPARE(countNamed(QStringLiteral("t1"), kAli), 1);
  }

  // Each row names a table the register's guard reads. The marketers guard reads both t5 and t6,
  // so losing either one must be caught.
  void unreadableGuardTableRefuses_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("dropped");
    QTest::newRow("persons, t5") << "persons" << "t5";
    QTest::newRow("owners, t17") << "owners" << "t17";
    QTest::newRow("marketers, t5") << "marketers" << "t5";
    QTest::newRow("marketers, t6") << "marketers" << "t6";
  }
  // A guard table that cannot be read gives Unreadable, not Free. The delete then stops before
  // removing anything.
  void unreadableGuardTableRefuses() {
    QFETCH(QString, which);
    QFETCH(QString, dropped);
    testsupport::ProgramFolder pf;
    const PartyRegister& r = *reg(which);
    insertParty(r.table, 1, kAli);
    QVERIFY(store::exec(File::Data, QStringLiteral("DROP TABLE %1").arg(dropped)));
    QCOMPARE(partyDeleteGuard(r, kAli), GuardResult::Unreadable);
    QCOMPARE(deletePartyByName(r, kAli), DeleteResult::Unreadable);
    QCOMPARE(countNamed(r.table, kAli), 1);
  }

  // All four t19 rows belong to the marketers register. Only the two spelled exactly "O'Hara"
  // (codes 1 and 3) are removed.
  void deleteRemovesEveryRowOfExactlyThatName() {
    testsupport::ProgramFolder pf;
    insertParty(QStringLiteral("t19"), 1, QStringLiteral("O'Hara"));
    insertParty(QStringLiteral("t19"), 2, QStringLiteral("O'Hara "));
    insertParty(QStringLiteral("t19"), 3, QStringLiteral("O'Hara"));
    insertParty(QStringLiteral("t19"), 4, QStringLiteral("o'hara"));
    insertParty(QStringLiteral("t1"), 1, QStringLiteral("O'Hara"));  // another register keeps its row
    int removed = 0;
    QCOMPARE(deletePartyByName(marketersRegister(), QStringLiteral("O'Hara"), &removed), DeleteResult::Deleted);
    // removed reports rows actually deleted, here 2, not the number of deletes asked for.
    QCOMPARE(removed, 2);
    const auto rows = partyRows(marketersRegister());
    QVERIFY(rows);
    QStringList names;
    for (const PartyRow& row : *rows) names << row.pn;
    // The trailing-blank and lower-case spellings survive, in their original order.
    QCOMPARE(names, QStringList({"O'Hara ", "o'hara"}));
    QCOMPARE(countNamed(QStringLiteral("t1"), QStringLiteral("O'Hara")), 1);
  }

  // Owners use table t16. Each refused write must leave the table as it was.
  void storeRefusalWritesNothing() {
    testsupport::ProgramFolder pf;
    insertParty(QStringLiteral("t16"), 1, QStringLiteral("a"));
    insertParty(QStringLiteral("t16"), 2, QStringLiteral("a"));
    refuse(QStringLiteral("t16"), "DELETE");
    // The name has two rows. The refused DELETE leaves both, so no partial removal shows up.
    QCOMPARE(deletePartyByName(ownersRegister(), QStringLiteral("a")), DeleteResult::StoreFailed);
    QCOMPARE(countNamed(QStringLiteral("t16"), QStringLiteral("a")), 2);
    // The DELETE trigger stays in place. Only inserts are newly refused here.
    refuse(QStringLiteral("t16"), "INSERT");
    QCOMPARE(addParty(ownersRegister(), {3, QStringLiteral("b"), {}, {}, {}}), AddResult::StoreFailed);
    QCOMPARE(rowCount(QStringLiteral("t16")), 2);
  }

  // With the persons table dropped, every call must report failure rather than a normal-looking
  // answer.
  void unreadablePartyTable() {
    testsupport::ProgramFolder pf;
    QVERIFY(store::exec(File::Data, QStringLiteral("DROP TABLE t1")));
    QVERIFY(!partyRows(personsRegister()));
    QVERIFY(!nextPartyCode(personsRegister()));
    // The negation tests that the optional has no value. An empty table would give a present
    // false, which this check would reject.
    QVERIFY(!partyNameExists(personsRegister(), kAli));
    QCOMPARE(addParty(personsRegister(), {1, kAli, {}, {}, {}}), AddResult::StoreFailed);
    // The register's own table is gone, so this is StoreFailed. Unreadable is returned only when a
    // guard table is gone, as tested above.
    QCOMPARE(deletePartyByName(personsRegister(), kAli), DeleteResult::StoreFailed);
  }
};

// Runs the slots without a GUI application, since no window is built here.
QTEST_GUILESS_MAIN(TestPartyRules)
#include "tst_party_rules.moc"

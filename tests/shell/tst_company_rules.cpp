// The shop's details: the delivered row, empty texts replaced by their defaults, and a write
// the store refuses reported as a failure with the row unchanged.
#include <QtTest>

#include "shell/company_rules.h"
#include "store/query.h"
#include "support/fixture.h"

using namespace shell;

// Declared so that CompanyDetails can serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(CompanyDetails)

class TestCompanyRules : public QObject {
  Q_OBJECT
 private slots:
  void defaults_data() {
    QTest::addColumn<CompanyDetails>("typed");
    QTest::addColumn<CompanyDetails>("stored");
    // The delivered name is read in a ProgramFolder of its own, which is gone before any row runs.
    const QString shop = readDelivered().name;
    // An empty name takes the delivered shop name; each other empty field takes "-".
    QTest::newRow("all empty") << CompanyDetails{} << CompanyDetails{shop, "-", "-", "-", "-"};
    // Only truly empty texts are replaced: blanks count as text and are stored as typed.
    QTest::newRow("blanks are kept") << CompanyDetails{" ", "", "  ", "0912", ""}
                                     << CompanyDetails{" ", "-", "  ", "0912", "-"};
    QTest::newRow("all filled") << CompanyDetails{"فروشگاه 'نمونه'", "1", "2", "3", "خیابان"}
                                << CompanyDetails{"فروشگاه 'نمونه'", "1", "2", "3", "خیابان"};
  }
  void defaults() {
    QFETCH(CompanyDetails, typed);
    QFETCH(CompanyDetails, stored);
    testsupport::ProgramFolder pf;
    // Defaults are applied before the save, then the row is read back whole.
    QVERIFY(saveCompanyDetails(withDefaults(typed)));
    QCOMPARE(readCompanyDetails(), std::optional<CompanyDetails>(stored));
  }

  void deliveredRow() {
    testsupport::ProgramFolder pf;
    const auto d = readCompanyDetails();
    QVERIFY(d);
    QCOMPARE(d->code, QStringLiteral("-"));
    // withDefaults on empty details yields the delivered name, the same name the fresh folder
    // holds.
    QCOMPARE(withDefaults({}).name, d->name);  // the delivered name is the default name
  }

  void refusedWriteLeavesTheRow() {
    testsupport::ProgramFolder pf;
    const auto before = readCompanyDetails();
    QVERIFY(store::exec(store::File::Data,
                        QStringLiteral("CREATE TRIGGER t9_locked BEFORE UPDATE ON t9 BEGIN SELECT RAISE(ABORT, 'x'); END")));
    QVERIFY(!saveCompanyDetails({"new", "1", "2", "3", "4"}));
    QCOMPARE(readCompanyDetails(), before);
  }

  void noRowOrNoFile() {
    {
      testsupport::ProgramFolder pf;
      QVERIFY(store::exec(store::File::Data, QStringLiteral("DELETE FROM t9")));
      QVERIFY(!readCompanyDetails());
      QVERIFY(!saveCompanyDetails({"a", "b", "c", "d", "e"}));
      // A save with no row present creates none: t9 stays empty.
      QCOMPARE(store::scalar(store::File::Data, QStringLiteral("SELECT count(*) FROM t9")).toInt(), 0);
    }
    testsupport::ProgramFolder empty(false);
    QVERIFY(!readCompanyDetails());
    QVERIFY(!saveCompanyDetails({"a", "b", "c", "d", "e"}));
  }

 private:
  static CompanyDetails readDelivered() {
    testsupport::ProgramFolder pf;
    // value_or gives empty details if the delivered folder has no row to read.
    return readCompanyDetails().value_or(CompanyDetails{});
  }
};

QTEST_GUILESS_MAIN(TestCompanyRules)
#include "tst_company_rules.moc"

// The work-table fill and the print template shared by the report windows: the SQL functions
// the fills' conditions use (each must answer as the date service and the number parses do, and
// give no value for no value), the refill, and the print's order of fill, read, commit and show
// with its two failures.
#include <QtTest>

#include "base/numbers.h"
#include "platform/report_control.h"
#include "platform/report_message.h"
#include "reports/work_table.h"
#include "session/date_service.h"
#include "store/query.h"
#include "support/fixture.h"
#include "support/report_capture.h"
#include "ui/message.h"
#include "support/test_main.h"

using store::File;
using testsupport::insertRow;
using testsupport::tableRows;

namespace {

QVariant sql(const QString& expr, const QVariantList& params) {
  return store::scalar(File::Data, QStringLiteral("SELECT ") + expr, params);
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

const QVariant kNull = QVariant(QMetaType::fromType<QString>());

// The ids of table's rows meeting condition, in order.
QList<qint64> idsWhere(const QString& table, const QString& condition, const QVariantList& params) {
  store::Query q(File::Data, QStringLiteral("SELECT id FROM %1 WHERE %2 ORDER BY id").arg(table, condition), params);
  QList<qint64> ids;
  while (q.next()) ids << q.value(0).toLongLong();
  return ids;
}

// The lines of SQLite's plan for the statement.
QStringList planOf(const QString& table, const QString& condition, const QVariantList& params) {
  store::Query q(File::Data,
                 QStringLiteral("EXPLAIN QUERY PLAN SELECT id FROM %1 WHERE %2 ORDER BY id").arg(table, condition), params);
  QStringList lines;
  while (q.next()) lines << q.value(3).toString();
  return lines;
}

// Whether SQLite's plan for the statement reads no whole table and no whole index over all of a
// table's rows: every row is found by a search, or by a scan of an index over some rows only.
bool readsPartsOnly(const QString& table, const QString& condition, const QVariantList& params) {
  static const QRegularExpression partial(QStringLiteral("^SCAN \\w+ USING COVERING INDEX ix_\\w+_w[0-9a-f]{8}$"));
  bool ok = true;
  for (const QString& line : planOf(table, condition, params))
    if (line.startsWith(QStringLiteral("SCAN ")) && !partial.match(line).hasMatch()) {
      qWarning() << "reads all rows:" << line;
      ok = false;
    }
  return ok;
}

// Dates plain and odd, in t5 and t18: no value, empty, blanks, Persian digits (valid and not),
// a short form, a month and day that do not exist, the empty mask, a text, and a value stored
// as bytes rather than text.
void oddDates() {
  const QVariantList dates = {"1403/07/01", "1403/07/15", "1403/07/30", "1403/06/31", "1403/08/01", kNull, "",
                              " ", "1403/07/15 ", " 1403/07/15", QStringLiteral("۱۴۰۳/۰۷/۱۰"),
                              QStringLiteral("۱۴۰۳/۱۳/۱۰"), QStringLiteral("1403/07/۱۲"), "1403/7/2", "1403/13/40",
                              "1403/07/40", "____/__/__", QStringLiteral("مهر"), QByteArray("1403/07/20"),
                              "1402/12/29", "1404/01/01", "1403/07/3", "1403-07-15"};
  for (const char* table : {"t5", "t18"})
    for (const QVariant& da : dates) QVERIFY(insertRow(QString::fromLatin1(table), {"da"}, {da}));
}

// A row far on in the table, so that a range over the few rows above holds a small part of it.
void farRow(const QString& table) {
  QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO %1 (id, da) VALUES (1000000, '1300/01/01')").arg(table)));
}

// Invoice numbers plain and odd in t5, on sales rows and on receipts.
void oddNumbers() {
  const QVariantList numbers = {"50", "500", "5", "050", " 50", "50 ", "50abc", "50.0", "5e1", "+50", "-50",
                                QStringLiteral("۵۰"), "", kNull, QByteArray("50"), "0", "50/2", "1,050"};
  for (const int khph : {2, 3})
    for (const QVariant& fn : numbers) QVERIFY(insertRow(QStringLiteral("t5"), {"fn", "khph"}, {fn, khph}));
}

}  // namespace

class TestWorkTable : public QObject {
  Q_OBJECT

 private slots:
  void init() { reports::useReportFunctions(); }

  void compareDates_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("same day") << "1403/05/10" << "1403/05/10";
    QTest::newRow("earlier") << "1403/01/01" << "1403/05/10";
    QTest::newRow("later, across a year") << "1404/01/01" << "1403/12/30";
    QTest::newRow("persian digits, valid") << QStringLiteral("۱۴۰۳/۰۴/۰۱") << "1403/01/01";
    QTest::newRow("persian digits, same day") << QStringLiteral("۱۴۰۳/۰۵/۱۰") << "1403/05/10";
    QTest::newRow("empty mask") << "____/__/__" << "1403/01/01";
    QTest::newRow("empty text") << "" << "1403/01/01";
    QTest::newRow("trailing blank") << "1403/05/10" << "1403/05/10 ";
    QTest::newRow("no leap day") << "1404/12/30" << "1405/01/01";
    QTest::newRow("persian text") << QStringLiteral("فروردين") << "1403/01/01";
  }
  void compareDates() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    testsupport::ProgramFolder folder;
    const session::DateService dates;
    QCOMPARE(sql(QStringLiteral("comparedates(?, ?)"), {a, b}).toInt(), sign(dates.CompareDates(a, b)));
    QCOMPARE(sql(QStringLiteral("comparedates(?, ?)"), {b, a}).toInt(), sign(dates.CompareDates(b, a)));
  }

  void numbers_data() {
    QTest::addColumn<QString>("text");
    for (const char* t : {"12", "012", "12abc", " 12", "1 2", "12/3", "3/1", "", "abc", "-7.5", "1,500", "(3)",
                          "12345678901234567890", "1e3"})
      QTest::newRow(t) << QString::fromLatin1(t);
    QTest::newRow("persian digits") << QStringLiteral("۱۲");
    QTest::newRow("arabic-indic digits") << QStringLiteral("١٢");
    QTest::newRow("persian digits, blanks") << QStringLiteral(" ۱۲ ");
    QTest::newRow("a name") << QStringLiteral("شخص 17");
    QTest::newRow("digits and a letter") << QStringLiteral("۱۲ك");
    QTest::newRow("a latin name") << QStringLiteral("Ali 2");
    QTest::newRow("no-break blank") << QStringLiteral("\u00a012");
  }
  void numbers() {
    QFETCH(QString, text);
    testsupport::ProgramFolder folder;
    QCOMPARE(sql(QStringLiteral("leadnum(?)"), {text}).toDouble(), base::leadingNumber(text));
    const QVariant strict = sql(QStringLiteral("strictnum(?)"), {text});
    const std::optional<double> expected = base::parseNumber(text);
    QCOMPARE(strict.isNull(), !expected.has_value());
    if (expected) QCOMPARE(strict.toDouble(), *expected);
  }

  void noValueGivesNoValue() {
    testsupport::ProgramFolder folder;
    QVERIFY(sql(QStringLiteral("comparedates(?, '1403/01/01')"), {kNull}).isNull());
    QVERIFY(sql(QStringLiteral("comparedates('1403/01/01', ?)"), {kNull}).isNull());
    QVERIFY(sql(QStringLiteral("datein(?, '1403/01/01', '1403/12/29')"), {kNull}).isNull());
    QVERIFY(sql(QStringLiteral("datein('1403/05/01', ?, '1403/12/29')"), {kNull}).isNull());
    QVERIFY(sql(QStringLiteral("leadnum(?)"), {kNull}).isNull());
    QVERIFY(sql(QStringLiteral("strictnum(?)"), {kNull}).isNull());
    // Numbers come back as stored.
    QCOMPARE(sql(QStringLiteral("leadnum(?)"), {-2.5}).toDouble(), -2.5);
    QCOMPARE(sql(QStringLiteral("strictnum(?)"), {7}).toInt(), 7);
  }

  // The range test finds the rows comparedates finds, for plain and odd dates and bounds, read
  // row by row (a range over much of a table) or through the indexes (a small part of it, with
  // no row of the table read to test it).
  void dateInRange_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("one month") << "1403/07/01" << "1403/07/30";
    QTest::newRow("one day") << "1403/07/15" << "1403/07/15";
    QTest::newRow("all dates") << "1300/01/01" << "1499/12/29";
    QTest::newRow("reversed") << "1403/07/30" << "1403/07/01";
    QTest::newRow("odd bounds") << "1403/7/1" << "1403/7/9";
    QTest::newRow("empty bounds") << "" << "";
    QTest::newRow("blank to") << "1403/07/01" << "1403/07/30 ";
    QTest::newRow("persian bounds") << QStringLiteral("۱۴۰۳/۰۷/۰۱") << QStringLiteral("۱۴۰۳/۰۷/۳۰");
    QTest::newRow("persian to") << "1403/07/01" << QStringLiteral("۱۴۰۳/۰۷/۱۵");
    QTest::newRow("no from") << QString() << "1403/07/30";
  }
  void dateInRange() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    for (const bool smallPart : {false, true}) {
      testsupport::ProgramFolder folder;
      oddDates();
      for (const QString table : {QStringLiteral("t5"), QStringLiteral("t18")}) {
        if (smallPart) farRow(table);
        const reports::Condition dated = reports::dateInRange(table, from, to);
        // The test as every fill made it before.
        const QString compared = QStringLiteral("comparedates(da, ?) >= 0 AND comparedates(?, da) >= 0");
        const QList<qint64> expected = idsWhere(table, compared, {from, to});
        QCOMPARE(idsWhere(table, dated.sql, dated.params), expected);
        const bool asciiBounds = !from.isNull() && QString(from + to).toLatin1() == QString(from + to).toUtf8();
        if (smallPart && asciiBounds) QVERIFY(readsPartsOnly(table, dated.sql, dated.params));
      }
    }
  }

  // One invoice number finds the rows leadnum finds; a plain number through the (fn, khph)
  // index, the odd numbers through their own.
  void invoiceNumberIs_data() {
    QTest::addColumn<QVariant>("number");  // a double, or none
    QTest::newRow("50") << QVariant(50.0);
    QTest::newRow("5") << QVariant(5.0);
    QTest::newRow("0") << QVariant(0.0);
    QTest::newRow("-50") << QVariant(-50.0);
    QTest::newRow("50.5") << QVariant(50.5);
    QTest::newRow("1e16") << QVariant(1e16);
    QTest::newRow("none") << QVariant();
  }
  void invoiceNumberIs() {
    QFETCH(QVariant, number);
    testsupport::ProgramFolder folder;
    oddNumbers();
    const std::optional<double> n = number.isValid() ? std::optional<double>(number.toDouble()) : std::nullopt;
    const reports::Condition one = reports::invoiceNumberIs(n);
    const QVariant bound = n ? QVariant(*n) : QVariant(QMetaType::fromType<double>());
    const QList<qint64> expected =
        idsWhere(QStringLiteral("t5"), QStringLiteral("khph = 2 AND leadnum(fn) >= ? AND leadnum(fn) <= ?"), {bound, bound});
    QCOMPARE(idsWhere(QStringLiteral("t5"), one.sql, one.params), expected);
    if (QTest::currentDataTag() == QLatin1String("50")) {
      // The plain "50", and odd ones: "050", " 50", "50 ", "50abc", "۵۰", the bytes "50".
      for (const qint64 id : {1, 4, 5, 6, 7, 12, 15}) QVERIFY2(expected.contains(id), qPrintable(QString::number(id)));
      QVERIFY(readsPartsOnly(QStringLiteral("t5"), one.sql, one.params));
    }
  }

  void refillReplacesTheRows() {
    testsupport::ProgramFolder folder;
    QVERIFY(insertRow(QStringLiteral("t15"), {"pn"}, {QStringLiteral("old")}));
    QVERIFY(reports::refillWorkTable(QStringLiteral("t15"), QStringLiteral("pn, inven"),
                                     QStringLiteral("SELECT ?, 1 UNION ALL SELECT ?, 2"), {"a", "b"}));
    QCOMPARE(tableRows(QStringLiteral("t15"), {"pn", "inven"}),
             (QList<QVariantList>{{"a", 1.0}, {"b", 2.0}}));
    // A refused insert leaves the table as it was: the delete is rolled back with it.
    QVERIFY(!reports::refillWorkTable(QStringLiteral("t15"), QStringLiteral("pn, nosuchfield"),
                                      QStringLiteral("SELECT 'x', 1")));
    QCOMPARE(tableRows(QStringLiteral("t15"), {"pn"}).size(), 2);
  }

  // A refill lets the pages it frees go unzeroed only while it runs: the connection's own
  // setting is back afterwards, alone and inside a caller's transaction.
  void refillKeepsSecureDeleteSetting_data() {
    QTest::addColumn<int>("setting");
    QTest::newRow("off") << 0;
    QTest::newRow("on") << 1;
  }
  void refillKeepsSecureDeleteSetting() {
    QFETCH(int, setting);
    testsupport::ProgramFolder folder;
    const store::Connection held = store::Connection::open(File::Data);
    const auto secureDelete = [] { return store::scalar(File::Data, QStringLiteral("PRAGMA secure_delete")).toInt(); };
    store::scalar(File::Data, QStringLiteral("PRAGMA secure_delete = %1").arg(setting));
    QCOMPARE(secureDelete(), setting);
    QVERIFY(reports::refillWorkTable(QStringLiteral("t15"), QStringLiteral("pn"), QStringLiteral("SELECT 'a'")));
    QCOMPARE(secureDelete(), setting);
    store::Transaction tx;
    QVERIFY(reports::refillWorkTable(QStringLiteral("t15"), QStringLiteral("pn"), QStringLiteral("SELECT 'b'")));
    QCOMPARE(secureDelete(), setting);
    QVERIFY(tx.commit());
    QCOMPARE(tableRows(QStringLiteral("t15"), {"pn"}), (QList<QVariantList>{{"b"}}));
  }

  // The print: the report shows the rows of its own fill; a failed fill shows the store
  // failure and no report, and keeps the table; a missing report file is said after the fill
  // was committed.
  void runReport() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    QVERIFY(insertRow(QStringLiteral("t15"), {"pn"}, {QStringLiteral("old")}));
    auto fill = [] {
      return reports::refillWorkTable(QStringLiteral("t15"), QStringLiteral("pn"),
                                      QStringLiteral("SELECT 'new' UNION ALL SELECT 'newer'"));
    };
    QCOMPARE(reports::runReport(nullptr, QStringLiteral("\\inven.rpt"), fill), reports::PrintOutcome::Shown);
    QCOMPARE(capture.shown().size(), 1);
    QCOMPARE(capture.shown()[0].table, QStringLiteral("t15"));
    QCOMPARE(capture.shown()[0].rows, 2);

    folder.messages().expect(ui::kStoreFailedText, ui::mb::Stop, QStringLiteral("اخطار"));
    QCOMPARE(reports::runReport(nullptr, QStringLiteral("\\inven.rpt"),
                                [] {
                                  return reports::refillWorkTable(QStringLiteral("t15"), QStringLiteral("pn"),
                                                                  QStringLiteral("SELECT nosuchfield"));
                                }),
             reports::PrintOutcome::StoreFailed);
    QCOMPARE(capture.shown().size(), 1);
    QCOMPARE(tableRows(QStringLiteral("t15"), {"pn"}), (QList<QVariantList>{{"new"}, {"newer"}}));

    QVERIFY(QFile::remove(folder.file(QStringLiteral("inven.rpt"))));
    folder.messages().expect(platform::reportFileMissingText(), ui::mb::Stop, platform::reportWarningTitle());
    QCOMPARE(reports::runReport(nullptr, QStringLiteral("\\inven.rpt"),
                                [] {
                                  return reports::refillWorkTable(QStringLiteral("t15"), QStringLiteral("pn"),
                                                                  QStringLiteral("SELECT 'last'"));
                                }),
             reports::PrintOutcome::ReportMissing);
    QCOMPARE(tableRows(QStringLiteral("t15"), {"pn"}), (QList<QVariantList>{{"last"}}));
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
  }

  // load() and show() apart: load reads the rows as they stand then; a deferred warning is
  // given by show().
  void loadThenShow() {
    testsupport::ProgramFolder folder;
    QVERIFY(testsupport::copyReportFiles());
    testsupport::ReportCapture capture;
    platform::ReportControl control;
    control.setReportFileName(platform::reportFilePath(QStringLiteral("\\inven.rpt")));
    QVERIFY(insertRow(QStringLiteral("t15"), {"pn"}, {QStringLiteral("a")}));
    QVERIFY(control.load());
    QVERIFY(insertRow(QStringLiteral("t15"), {"pn"}, {QStringLiteral("b")}));
    QVERIFY(control.show());
    QCOMPARE(capture.shown().value(0).rows, 1);

    control.setReportFileName(platform::reportFilePath(QStringLiteral("\\missing.rpt")));
    QVERIFY(!control.load(/*warnNow=*/false));
    QCOMPARE(folder.messages().shownCount(), 0);
    folder.messages().expect(platform::reportFileMissingText(), ui::mb::Stop, platform::reportWarningTitle());
    QVERIFY(!control.show());
    QVERIFY2(folder.messages().allShown(), qPrintable(folder.messages().pending()));
  }
};

SHOP_TEST_MAIN(TestWorkTable)
#include "tst_work_table.moc"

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

using store::File;
using testsupport::insertRow;
using testsupport::tableRows;

namespace {

QVariant sql(const QString& expr, const QVariantList& params) {
  return store::scalar(File::Data, QStringLiteral("SELECT ") + expr, params);
}

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

const QVariant kNull = QVariant(QMetaType::fromType<QString>());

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
    QVERIFY(sql(QStringLiteral("leadnum(?)"), {kNull}).isNull());
    QVERIFY(sql(QStringLiteral("strictnum(?)"), {kNull}).isNull());
    // Numbers come back as stored.
    QCOMPARE(sql(QStringLiteral("leadnum(?)"), {-2.5}).toDouble(), -2.5);
    QCOMPARE(sql(QStringLiteral("strictnum(?)"), {7}).toInt(), 7);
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

QTEST_MAIN(TestWorkTable)
#include "tst_work_table.moc"

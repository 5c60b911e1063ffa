// Kills a running copy of the program at random moments while it writes, about a hundred times,
// and checks after each kill, as the next start finds the folder: the data file passes SQLite's
// integrity check, both files open, no temporary file is left, and every operation the copy
// performed is whole or absent (and every one it reported done is there).
//
// The operations are the worker's (tests/worker/worker.cpp); each entry below names one, says
// what the folder needs before it runs, and how to check the folder after a kill. A new
// multi-row write is added to both tables.
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <functional>

#include "reports/stock/report_rules.h"
#include "reports/work_table.h"
#include "shell/backup_rules.h"
#include "shell/users_rules.h"
#include "store/file_copy.h"
#include "store/maker.h"
#include "store/query.h"
#include "store/temp_files.h"
#include "support/data.h"
#include "support/fixture.h"
#include "support/worker.h"
#include "worker/operations.h"

namespace {

constexpr int kKillsPerOperation = 12;
constexpr int kPersons = 5000;  // in the first file a restore alternates between; twice as many in the second
constexpr int kSalesLines = 4000;  // the sales lines a report fill copies, half of them of worker::reportGoods()

// A round: the worker ran with this tag and reported this many operations done before the kill.
struct Round {
  QString tag;
  int reported = 0;
};

struct Operation {
  QString name;                                                  // the worker's operation
  std::function<void(const QString& folder)> prepare;            // once, before the first round
  std::function<void(const QString& folder, const Round&)> check;  // after each kill
};

using testsupport::count;
using testsupport::runOn;

// Rows of one round in a table: each one whole, and every reported one there.
void checkRows(const Round& round, const QString& sql, const std::function<QString(const QString&, int)>& name,
               int whole) {
  for (int i = 1; i <= round.reported + 1; ++i) {
    const int n = count(sql, {name(round.tag, i)});
    if (i <= round.reported) QVERIFY2(n == whole, qPrintable(name(round.tag, i)));
    QVERIFY2(n == 0 || n == whole, qPrintable(name(round.tag, i)));
  }
}

const QList<Operation>& operations() {
  static const QList<Operation> table = {
      {QStringLiteral("person add"), nullptr,
       [](const QString&, const Round& r) {
         checkRows(r,
                   QStringLiteral("SELECT count(*) FROM t1 WHERE pn = ? AND cn = 'co' AND di = 'di' AND ad = 'ad'"),
                   worker::personName, 1);
       }},
      {QStringLiteral("goods add"), nullptr,
       [](const QString&, const Round& r) {
         checkRows(r,
                   QStringLiteral("SELECT count(*) FROM t3 WHERE pn = ? AND unitn = 'u' AND perunitn = 3 AND pr = 1500 "
                                  "AND sr = 2000 AND dis = 'd'"),
                   worker::goodsName, 1);
       }},
      {QStringLiteral("user add"), nullptr,
       [](const QString&, const Round& r) {
         for (int i = 1; i <= r.reported; ++i) {
           bool found = false;
           for (const shell::UserRecord& u : shell::listUsers())
             found = found || (u.name == worker::userName(r.tag, i) && u.password == worker::userPassword(i));
           QVERIFY2(found, qPrintable(worker::userName(r.tag, i)));
         }
       }},
      {QStringLiteral("invoice"), nullptr,
       [](const QString&, const Round& r) {
         const QStringList faults = testsupport::invoiceFaults();
         QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
         // Every second invoice was deleted again; the others were saved.
         for (int i = 1; i <= r.reported; ++i)
           QCOMPARE(count(QStringLiteral("SELECT count(*) FROM t6 WHERE bn = ?"), {worker::personName(r.tag, i)}), i % 2);
       }},
      {QStringLiteral("receipt"), nullptr,
       [](const QString&, const Round& r) {
         checkRows(r, QStringLiteral("SELECT count(*) FROM t5 WHERE bn = ? AND khph = 3 AND fn = 'r'"), worker::personName, 1);
       }},
      {QStringLiteral("report"),
       [](const QString&) {
         QVERIFY(store::exec(store::File::Data,
                             QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < %1) "
                                            "INSERT INTO t5 (fn, pn, qu, mo, da, bn, khph) "
                                            "SELECT k, 'g' || (k % 2), -1, 1000, '1403/02/02', 'b', 2 FROM n")
                                 .arg(kSalesLines)));
         reports::useReportFunctions();
         QVERIFY(reports::stock::fillSalesReport(std::nullopt, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29")));
       },
       [](const QString&, const Round&) {
         // Wholly one fill or the other.
         const int all = count(QStringLiteral("SELECT count(*) FROM t11"));
         const int one = count(QStringLiteral("SELECT count(*) FROM t11 WHERE pn = ?"), {worker::reportGoods()});
         QVERIFY2((all == kSalesLines && one == kSalesLines / 2) || (all == kSalesLines / 2 && one == all),
                  qPrintable(QStringLiteral("%1 rows, %2 of one goods").arg(all).arg(one)));
       }},
      {QStringLiteral("backup"),
       [](const QString& folder) { QVERIFY(QDir(folder).mkpath(worker::backupFolder(folder))); },
       [](const QString& folder, const Round&) {
         const QString target = worker::backupTarget(folder);
         QVERIFY(!QFileInfo::exists(target) || store::isDataFileOfThisSystem(target));
         // The next backup clears what the cut-off one left in its folder.
         QVERIFY(shell::backupDataFile(target));
         QCOMPARE(QDir(worker::backupFolder(folder)).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(target).fileName()});
       }},
      {QStringLiteral("restore"),
       [](const QString& folder) {
         // Two data files told apart by the shop name and the number of persons.
         QVERIFY(QDir(folder).mkpath(worker::restoreFolder(folder)));
         for (int i : {1, 2}) {
           const QString path = worker::restoreSource(folder, i);
           QVERIFY(store::createDataFile(path));
           // Large enough (a few megabytes) that a kill can fall inside the copy.
           runOn(path, {QStringLiteral("UPDATE t9 SET pn = '%1'").arg(i),
                        QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < %1) "
                                       "INSERT INTO t1 (pn, ad) SELECT 'p' || k, printf('%.200c', 'x') FROM n")
                            .arg(kPersons * i)});
         }
       },
       [](const QString& folder, const Round&) {
         // Wholly the file as it was, or wholly one of the two.
         const QString shop = store::scalar(store::File::Data, QStringLiteral("SELECT pn FROM t9")).toString();
         const int persons = count(QStringLiteral("SELECT count(*) FROM t1"));
         QVERIFY2((shop == QLatin1String("1") && persons == kPersons) || (shop == QLatin1String("2") && persons == 2 * kPersons) ||
                      persons == 0,
                  qPrintable(QStringLiteral("%1 with %2 persons").arg(shop).arg(persons)));
         const QString bak = folder + QStringLiteral("/data.mdb.bak");
         QVERIFY(!QFileInfo::exists(bak) || store::isDataFileOfThisSystem(bak));
       }},
  };
  return table;
}

}  // namespace

class TestCrash : public QObject {
  Q_OBJECT
 private slots:
  void killedAtRandom_data() {
    QTest::addColumn<int>("operation");
    for (int i = 0; i < operations().size(); ++i) QTest::newRow(qPrintable(operations()[i].name)) << i;
  }
  void killedAtRandom() {
    QFETCH(int, operation);
    const Operation& op = operations()[operation];
    testsupport::ProgramFolder pf;
    if (op.prepare) op.prepare(pf.path());
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int kill = 0; kill < kKillsPerOperation; ++kill) {
      const Round round{QStringLiteral("r%1").arg(kill)};
      QProcess copy;
      copy.start(testsupport::workerProgram(), {pf.path(), op.name, QStringLiteral("0"), round.tag});
      QVERIFY2(copy.waitForReadyRead(10000), qPrintable(copy.readAllStandardError()));
      QThread::usleep(random.bounded(30000));
      copy.kill();
      QVERIFY(copy.waitForFinished(10000));
      Round done = round;
      done.reported = int(copy.readAllStandardOutput().count('\n'));
      QCOMPARE(copy.exitStatus(), QProcess::CrashExit);  // killed while still writing

      // The next start.
      const store::RunningCopy next;
      QVERIFY(next.alone());
      const QString context = QStringLiteral("kill %1, seed %2").arg(kill).arg(seed);
      QVERIFY2(store::Connection::open(store::File::Users).isOpen(), qPrintable(context));
      QVERIFY2(store::Connection::open(store::File::Data).isOpen(), qPrintable(context));
      QCOMPARE(store::scalar(store::File::Data, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
      for (const QString& name : QDir(pf.path()).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!name.endsWith(QLatin1String(".tmp")) && !name.endsWith(QLatin1String("-journal")),
                 qPrintable(name + QStringLiteral(": ") + context));
      op.check(pf.path(), done);
      if (QTest::currentTestFailed()) {
        qWarning() << context;
        return;
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"

// Restoring the business file: files that are not data files of this system (and the data file
// itself) are refused with the data file untouched; a good restore keeps the replaced file as
// data.mdb.bak, removes stale journals and leaves no temporary file; a restored file that does not
// read back as a data file of this system gets the kept content back.
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <optional>
#include <thread>

#include <sqlite3.h>

#include "shell/backup_rules.h"
#include "store/file_copy.h"
#include "store/folder.h"
#include "store/maker.h"
#include "store/query.h"
#include "store/schema.h"
#include "support/commit_under_way.h"
#include "support/data.h"
#include "support/fixture.h"
#include "support/hot_journal.h"
#include "support/statement_hook.h"
#include "support/worker.h"
#include "worker/operations.h"

using namespace shell;

namespace {
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

using testsupport::runOn;

// The person names stored in a data file (opened for writing, so that the journal of a write cut
// off by a kill is rolled back first).
QSet<QString> personNamesIn(const QString& path) {
  QSet<QString> names;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery q(db);
      if (!q.exec(QStringLiteral("SELECT pn FROM t1"))) qWarning() << "unreadable" << path;
      while (q.next()) names.insert(q.value(0).toString());
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("peek"));
  return names;
}

// The first value of sql as text on the data file at path read as the file alone holds it, as a
// copy without its journal reads: SQLite told that the file never changes neither rolls back nor
// heeds a journal beside it, and changes nothing.
QString readAlone(const QString& path, const char* sql) {
  const QByteArray uri = QFile::encodeName(store::readOnlyUri(path) + QStringLiteral("&immutable=1"));
  sqlite3* h = nullptr;
  sqlite3_stmt* statement = nullptr;
  QString value;
  if (sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(h, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  sqlite3_close_v2(h);
  return value;
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
}  // namespace

class TestRestoreRules : public QObject {
  Q_OBJECT
 private slots:
  void refused_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("text file") << "text";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("truncated data file") << "truncated";
    QTest::newRow("data file cut by 100 bytes") << "cut 100";
    QTest::newRow("data file cut by one page") << "cut page";
    QTest::newRow("old file missing a table") << "missing table";
    QTest::newRow("old file missing a column") << "missing column";
    QTest::newRow("a page damaged, the shape whole") << "damaged page";
    QTest::newRow("sqlite file of another program") << "foreign";
    QTest::newRow("the data file itself") << "itself";
    QTest::newRow("the data file, spelt with backslashes") << "itself backslash";
    QTest::newRow("no such file") << "missing";
  }
  void refused() {
    QFETCH(QString, kind);
    testsupport::ProgramFolder pf;
    QTemporaryDir other;
    const QString data = pf.file(QStringLiteral("data.mdb"));
    QString chosen = other.filePath(QStringLiteral("backup.mdb"));
    if (kind == QLatin1String("text")) {
      writeBytes(chosen, "just some text\nnot a database\n");
    } else if (kind == QLatin1String("empty")) {
      writeBytes(chosen, {});
    } else if (kind == QLatin1String("truncated")) {
      const QByteArray whole = bytesOf(data);
      writeBytes(chosen, whole.left(whole.size() / 2));
    } else if (kind.startsWith(QLatin1String("cut "))) {
      // SQLite's own check passes such a file; only its size shows the missing end.
      const QByteArray whole = bytesOf(data);
      const int pageSize = (uchar(whole.at(16)) << 8) | uchar(whole.at(17));
      writeBytes(chosen, whole.chopped(kind == QLatin1String("cut 100") ? 100 : pageSize));
    } else if (kind == QLatin1String("missing table")) {
      QVERIFY(store::createDataFile(chosen));
      runOn(chosen, {QStringLiteral("DROP TABLE t19")});
    } else if (kind == QLatin1String("missing column")) {
      QVERIFY(store::createDataFile(chosen));
      runOn(chosen, {QStringLiteral("ALTER TABLE t9 DROP COLUMN telha")});
    } else if (kind == QLatin1String("damaged page")) {
      // Its id, tables, columns and size as they should be; the page of t6's rows overwritten,
      // which only SQLite's quick check reads.
      QVERIFY(store::createDataFile(chosen));
      const int page = readAlone(chosen, "SELECT rootpage FROM sqlite_master WHERE name = 't6'").toInt();
      const int pageSize = readAlone(chosen, "PRAGMA page_size").toInt();
      QByteArray bytes = bytesOf(chosen);
      QVERIFY(page > 1 && pageSize > 0 && bytes.size() >= page * pageSize);
      writeBytes(chosen, bytes.replace((page - 1) * pageSize, pageSize, QByteArray(pageSize, 'x')));
    } else if (kind == QLatin1String("foreign")) {
      runOn(chosen, {QStringLiteral("CREATE TABLE t9 (id INTEGER PRIMARY KEY, pn TEXT)")});
    } else if (kind == QLatin1String("itself")) {
      chosen = pf.path() + QStringLiteral("//./data.mdb");
    } else if (kind == QLatin1String("itself backslash")) {
      chosen = pf.path() + QStringLiteral("\\data.mdb");
    } else {
      chosen = other.filePath(QStringLiteral("gone.mdb"));
    }
    const QByteArray before = bytesOf(data);
    QVERIFY(!isDataFileOfThisSystem(chosen) || isTheDataFile(chosen));
    QCOMPARE(restoreDataFile(chosen), RestoreResult::NotADataFile);
    QCOMPARE(bytesOf(data), before);
    QCOMPARE(entries(pf.path()), QStringList({QStringLiteral("data.mdb"), QStringLiteral("l.mdb")}));
  }

  void goodRestoreKeepsTheReplacedFile() {
    testsupport::ProgramFolder pf;
    const QString data = pf.file(QStringLiteral("data.mdb"));
    QVERIFY(store::exec(store::File::Data, QStringLiteral("UPDATE t9 SET pn = 'current'")));
    const QByteArray current = bytesOf(data);

    QTemporaryDir other;
    const QString chosen = other.filePath(QStringLiteral("1390.01.15.mdb"));
    QVERIFY(store::createDataFile(chosen));
    runOn(chosen, {QStringLiteral("UPDATE t9 SET pn = 'from backup'")});
    const QByteArray chosenBytes = bytesOf(chosen);
    // Left over by a program that stopped: not journals of the restored file.
    writeBytes(data + QStringLiteral("-journal"), {});
    writeBytes(data + QStringLiteral("-wal"), "stale");

    QCOMPARE(restoreDataFile(chosen), RestoreResult::Restored);
    QCOMPARE(store::scalar(store::File::Data, QStringLiteral("SELECT pn FROM t9")).toString(), QStringLiteral("from backup"));
    QCOMPARE(bytesOf(data + QStringLiteral(".bak")), current);
    QCOMPARE(bytesOf(chosen), chosenBytes);  // the chosen file is only read
    QCOMPARE(entries(pf.path()),
             QStringList({QStringLiteral("data.mdb"), QStringLiteral("data.mdb.bak"), QStringLiteral("l.mdb")}));

    // A second restore replaces the kept copy with the file it replaces.
    const QByteArray restored = bytesOf(data);
    QCOMPARE(restoreDataFile(data + QStringLiteral(".bak")), RestoreResult::Restored);
    QCOMPARE(store::scalar(store::File::Data, QStringLiteral("SELECT pn FROM t9")).toString(), QStringLiteral("current"));
    QCOMPARE(bytesOf(data + QStringLiteral(".bak")), restored);
  }

  // A whole data file chosen with the hot journal of a copy killed as it committed into it: it is a
  // data file of this system, restored as its last commit left it, into the live data file or in
  // place of a damaged one. The killed write had changed the shop's name and a header's buyer and
  // written them into the file, so the file alone reads with that change: the restore gives back
  // the committed values (and not the killed write's headers). The chosen file and its journal stay
  // byte for byte as they were, and the copy read in their place is gone.
  void chosenFileWithHotJournal_data() {
    QTest::addColumn<bool>("damaged");
    QTest::newRow("into the data file") << false;
    QTest::newRow("in place of a damaged data file") << true;
  }
  void chosenFileWithHotJournal() {
    QFETCH(bool, damaged);
    testsupport::ProgramFolder pf;
    const QString data = pf.file(QStringLiteral("data.mdb"));
    if (damaged) writeBytes(data, bytesOf(data).left(3000) + QByteArray(5000, 'x'));
    QTemporaryDir other;
    const QString chosen = other.filePath(QStringLiteral("1403.05.10.mdb"));
    QVERIFY(store::createDataFile(chosen));
    runOn(chosen, {QStringLiteral("UPDATE t9 SET pn = 'from backup'"),
                   QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (1, '1403/05/10', 'kept')")});
    QVERIFY(testsupport::leaveHotJournal(chosen));
    const QString journal = chosen + QStringLiteral("-journal");
    const QByteArray chosenBytes = bytesOf(chosen), journalBytes = bytesOf(journal);
    QCOMPARE(readAlone(chosen, "SELECT pn FROM t9"), QStringLiteral("never committed"));
    QCOMPARE(readAlone(chosen, "SELECT bn FROM t6"), QStringLiteral("never committed"));
    QVERIFY(isDataFileOfThisSystem(chosen));
    QCOMPARE(restoreDataFile(chosen), RestoreResult::Restored);
    QCOMPARE(store::scalar(store::File::Data, QStringLiteral("SELECT pn FROM t9")).toString(),
             QStringLiteral("from backup"));
    QCOMPARE(store::scalar(store::File::Data, QStringLiteral("SELECT COUNT(*) FROM t6")).toInt(), 1);
    QCOMPARE(store::scalar(store::File::Data, QStringLiteral("SELECT bn FROM t6")).toString(), QStringLiteral("kept"));
    QCOMPARE(store::scalar(store::File::Data, QStringLiteral("PRAGMA integrity_check")).toString(),
             QStringLiteral("ok"));
    QCOMPARE(bytesOf(chosen), chosenBytes);
    QCOMPARE(bytesOf(journal), journalBytes);
    QCOMPARE(entries(other.path()),
             QStringList({QStringLiteral("1403.05.10.mdb"), QStringLiteral("1403.05.10.mdb-journal")}));
    QCOMPARE(entries(pf.path()),
             QStringList({QStringLiteral("data.mdb"), QStringLiteral("data.mdb.bak"), QStringLiteral("l.mdb")}));
  }

  // The restored file is read back after it is written, as the store reads it. Between the write
  // and that check: another copy's commit held past the wait leaves the restore done (the copy was
  // checked whole before it was written, and its commit is in the file); the file damaged (its
  // application id overwritten) gets the kept content back, and the restore fails; a crash's
  // journal left beside it is rolled back by the check, and the restore is done.
  void checkedAfterWriting_data() {
    QTest::addColumn<QString>("between");
    QTest::addColumn<RestoreResult>("result");
    QTest::newRow("a commit held past the wait") << "held" << RestoreResult::Restored;
    QTest::newRow("the file damaged") << "damaged" << RestoreResult::Failed;
    QTest::newRow("a crash's journal left") << "hot" << RestoreResult::Restored;
  }
  void checkedAfterWriting() {
    QFETCH(QString, between);
    QFETCH(RestoreResult, result);
    testsupport::ProgramFolder pf;
    const QString data = pf.file(QStringLiteral("data.mdb"));
    QVERIFY(store::exec(store::File::Data, QStringLiteral("UPDATE t9 SET pn = 'current'")));
    QTemporaryDir other;
    const QString chosen = other.filePath(QStringLiteral("b.mdb"));
    QVERIFY(store::createDataFile(chosen));
    runOn(chosen, {QStringLiteral("UPDATE t9 SET pn = 'from backup'")});
    std::optional<testsupport::CommitUnderWay> commit;
    bool happened = false;
    // The check's first statement, once the restore has begun its write.
    const testsupport::AtStatement atCheck(
        QStringLiteral("^BEGIN"),
        [&] {
          if (between == QLatin1String("held")) {
            commit.emplace(data);
            happened = commit->held();
          } else if (between == QLatin1String("damaged")) {
            happened = testsupport::commitElsewhere({QStringLiteral("PRAGMA application_id = 7")});
          } else {
            happened = testsupport::leaveHotJournal(data);
          }
        },
        QStringLiteral("PRAGMA synchronous"));
    QCOMPARE(restoreDataFile(chosen), result);
    QVERIFY(atCheck.ran() && happened);
    commit.reset();
    QCOMPARE(store::scalar(store::File::Data, QStringLiteral("SELECT pn FROM t9")).toString(),
             result == RestoreResult::Restored ? QStringLiteral("from backup") : QStringLiteral("current"));
    QCOMPARE(store::scalar(store::File::Data, QStringLiteral("PRAGMA integrity_check")).toString(),
             QStringLiteral("ok"));
  }

  // Column names are compared without letter case, as SQLite itself resolves them.
  void columnNamesInAnyCase() {
    testsupport::ProgramFolder pf;
    QTemporaryDir other;
    const QString chosen = other.filePath(QStringLiteral("b.mdb"));
    QVERIFY(store::createDataFile(chosen));
    runOn(chosen, {QStringLiteral("ALTER TABLE t9 RENAME COLUMN pn TO PN")});
    QCOMPARE(restoreDataFile(chosen), RestoreResult::Restored);
  }

  void damagedDataFileCanBeReplaced() {
    testsupport::ProgramFolder pf;
    const QString data = pf.file(QStringLiteral("data.mdb"));
    const QByteArray damaged = bytesOf(data).left(3000) + QByteArray(5000, 'x');
    writeBytes(data, damaged);
    QTemporaryDir other;
    const QString chosen = other.filePath(QStringLiteral("b.mdb"));
    QVERIFY(store::createDataFile(chosen));
    QCOMPARE(restoreDataFile(chosen), RestoreResult::Restored);
    QVERIFY(isDataFileOfThisSystem(data));
    QCOMPARE(bytesOf(data + QStringLiteral(".bak")), damaged);
  }

  // The kept copy cannot be written (a folder stands in its place): nothing is replaced.
  void failedSwapLeavesTheDataFile() {
    testsupport::ProgramFolder pf;
    const QString data = pf.file(QStringLiteral("data.mdb"));
    QVERIFY(QDir(pf.path()).mkdir(QStringLiteral("data.mdb.bak")));
    QFile placeholder(pf.file(QStringLiteral("data.mdb.bak/keep")));
    QVERIFY(placeholder.open(QIODevice::WriteOnly));
    placeholder.close();
    QTemporaryDir other;
    const QString chosen = other.filePath(QStringLiteral("b.mdb"));
    QVERIFY(store::createDataFile(chosen));
    const QByteArray before = bytesOf(data);
    QCOMPARE(restoreDataFile(chosen), RestoreResult::Failed);
    QCOMPARE(bytesOf(data), before);
    QCOMPARE(entries(pf.path()),
             QStringList({QStringLiteral("data.mdb"), QStringLiteral("data.mdb.bak"), QStringLiteral("l.mdb")}));
  }

  // Another connection keeps growing the file: it is still a data file of this system while
  // its size changes under the check.
  void growingDataFileIsStillOne() {
    testsupport::ProgramFolder pf;
    const QString data = pf.file(QStringLiteral("data.mdb"));
    std::atomic<bool> done{false};
    std::thread writer([&] {
      sqlite3* h = nullptr;
      sqlite3_open(QFile::encodeName(data).constData(), &h);
      sqlite3_busy_timeout(h, 10000);
      sqlite3_exec(h, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
      for (int i = 0; i < 300; ++i)
        sqlite3_exec(h, "INSERT INTO t1 (pn, ad) VALUES ('x', printf('%.5000c', 'x'))", nullptr, nullptr, nullptr);
      sqlite3_close(h);
      done = true;
    });
    int checks = 0, whole = 0;
    for (; !done; ++checks) whole += store::isDataFileOfThisSystem(data, store::FileCheck::Shape) ? 1 : 0;
    writer.join();
    QCOMPARE(whole, checks);
  }

  // Another running copy adds persons while restores run: every person it was told is saved is
  // in the data file or in the copy a restore kept of it.
  void restoresUnderALiveWriterLoseNothing() {
    testsupport::ProgramFolder pf;
    QTemporaryDir other;
    const QString chosen = other.filePath(QStringLiteral("b.mdb"));
    QVERIFY(store::createDataFile(chosen));
    QProcess writer;
    writer.start(testsupport::workerProgram(), {pf.path(), QStringLiteral("person add"), QStringLiteral("0"), QStringLiteral("w")});
    QSet<QString> kept;
    QByteArray saved;
    for (int round = 0; round < 5; ++round) {
      // At least one more person saved before each restore.
      QVERIFY(writer.waitForReadyRead(10000));
      saved += writer.readAllStandardOutput();
      QCOMPARE(restoreDataFile(chosen), RestoreResult::Restored);
      kept += personNamesIn(pf.file(QStringLiteral("data.mdb.bak")));
    }
    QVERIFY(writer.waitForReadyRead(10000));
    QCOMPARE(writer.state(), QProcess::Running);  // no add failed
    writer.kill();
    QVERIFY(writer.waitForFinished(10000));
    saved += writer.readAllStandardOutput();
    kept += personNamesIn(pf.file(QStringLiteral("data.mdb")));
    for (const QByteArray& line : saved.split('\n'))
      if (!line.isEmpty()) QVERIFY2(kept.contains(worker::personName(QStringLiteral("w"), line.toInt())), line.constData());
  }
};

QTEST_GUILESS_MAIN(TestRestoreRules)
#include "tst_restore_rules.moc"

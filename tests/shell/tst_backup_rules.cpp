// Backing up the business file: the backup file's name, a consistent copy made beside the
// target and renamed into place, and failures that leave nothing behind.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/backup_rules.h"
#include "shell/company_rules.h"
#include "store/folder.h"
#include "store/query.h"
#include "support/fixture.h"

using namespace shell;

namespace {
// A failed QVERIFY here records the failure but returns only from this helper, so the calling test
// goes on to its own checks. The UPDATE has no WHERE, so every row of t9 gets the name.
void setShopName(const QString& name) {
  QVERIFY(store::exec(store::File::Data, QStringLiteral("UPDATE t9 SET pn = ?"), {name}));
}

// The shop name stored in a data file other than the program's.
QString shopNameIn(const QString& path) {
  // Stays empty if the file does not open, the query fails or t9 has no row, so any of these fails
  // the comparison in the caller.
  QString name;
  {
    // A separately named connection leaves the store's own connections alone; the inner block
    // destroys db and the query before removeDatabase, which Qt requires of a connection still in
    // use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery q(db);
      // ORDER BY id picks the same row each time when t9 holds more than one.
      if (q.exec(QStringLiteral("SELECT pn FROM t9 ORDER BY id")) && q.next()) name = q.value(0).toString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("peek"));
  return name;
}

// Hidden entries are listed too, so a leftover temporary file beside the target or the source
// shows up in the comparisons.
QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
}  // namespace

class TestBackupRules : public QObject {
  Q_OBJECT
 private slots:
  void fileName_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");
    // Backslashes become forward slashes, the date's slashes become dots and ".mdb" is added; a
    // folder that already ends in a separator gets no second one.
    QTest::newRow("folder") << "D:\\Backup" << "1390/01/15" << "D:/Backup/1390.01.15.mdb";
    QTest::newRow("folder ending in a separator") << "D:\\" << "1403/12/30" << "D:/1403.12.30.mdb";
    QTest::newRow("unix folder") << "/home/u/" << "1380/01/01" << "/home/u/1380.01.01.mdb";
  }
  void fileName() {
    QFETCH(QString, folder);
    QFETCH(QString, date);
    QFETCH(QString, expected);
    QCOMPARE(backupFileName(folder, date), expected);
  }

  void sameDaySecondBackupReplacesTheFirst() {
    testsupport::ProgramFolder pf;
    QTemporaryDir out;
    const QString target = backupFileName(out.path(), QStringLiteral("1390/01/15"));
    setShopName(QStringLiteral("نخست"));
    QVERIFY(backupDataFile(target));
    QCOMPARE(shopNameIn(target), QStringLiteral("نخست"));
    QVERIFY(isDataFileOfThisSystem(target));

    // The single quotes check that the value reaches the copy intact; the second backup goes to
    // the same target as the first.
    setShopName(QStringLiteral("دوم 'x'"));
    QVERIFY(backupDataFile(target));
    QCOMPARE(shopNameIn(target), QStringLiteral("دوم 'x'"));
    // A single entry means the second copy replaced the first by name and left no temporary file
    // behind.
    QCOMPARE(entries(out.path()), QStringList{QStringLiteral("1390.01.15.mdb")});
  }

  void unwritableFolderLeavesNothing_data() {
    QTest::addColumn<QString>("sub");
    QTest::newRow("missing folder") << "no/such/folder";
    // plain.txt is a file, so no folder can exist beneath it.
    QTest::newRow("folder under a file") << "plain.txt/inner";
  }
  void unwritableFolderLeavesNothing() {
    QFETCH(QString, sub);
    testsupport::ProgramFolder pf;
    QTemporaryDir out;
    // The plain file gives the second row something to stand under, and it is part of the listing
    // taken before the backup.
    QFile plain(out.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QStringList before = entries(out.path());
    QVERIFY(!backupDataFile(backupFileName(out.filePath(sub), QStringLiteral("1390/01/15"))));
    // An unchanged listing means no partial copy was left and no missing folder was created.
    QCOMPARE(entries(out.path()), before);
    // The program folder still holds only its two files: nothing temporary stays beside the source
    // either.
    QCOMPARE(entries(pf.path()), QStringList({QStringLiteral("data.mdb"), QStringLiteral("l.mdb")}));
  }

  void missingDataFileFails() {
    testsupport::ProgramFolder pf;
    QVERIFY(QFile::remove(pf.file(QStringLiteral("data.mdb"))));
    QTemporaryDir out;
    QVERIFY(!backupDataFile(backupFileName(out.path(), QStringLiteral("1390/01/15"))));
    QVERIFY(entries(out.path()).isEmpty());
  }

  // Another program is in the middle of a write: the backup holds the last committed state.
  void backupDuringAnotherWriteIsConsistent() {
    testsupport::ProgramFolder pf;
    setShopName(QStringLiteral("پیش از نوشتن"));
    QTemporaryDir out;
    const QString target = backupFileName(out.path(), QStringLiteral("1390/01/15"));
    {
      QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
      other.setDatabaseName(pf.file(QStringLiteral("data.mdb")));
      QVERIFY(other.open());
      QSqlQuery w(other);
      // BEGIN IMMEDIATE holds this connection's write open and uncommitted while the backup runs.
      QVERIFY(w.exec(QStringLiteral("BEGIN IMMEDIATE")));
      QVERIFY(w.exec(QStringLiteral("UPDATE t9 SET pn = 'نیمه کاره'")));
      QVERIFY(w.exec(QStringLiteral("INSERT INTO t3 (co, pn) VALUES (1, 'x')")));
      QVERIFY(backupDataFile(target));
      QVERIFY(w.exec(QStringLiteral("COMMIT")));
      // The query is released before close, so close and the later removeDatabase find no
      // statement still active.
      w = QSqlQuery();
      other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    QVERIFY(isDataFileOfThisSystem(target));
    // The copy holds the name committed before the write began, while the live file, after the
    // COMMIT, holds the new one.
    QCOMPARE(shopNameIn(target), QStringLiteral("پیش از نوشتن"));
    QCOMPARE(store::scalar(store::File::Data, QStringLiteral("SELECT pn FROM t9")).toString(), QStringLiteral("نیمه کاره"));
  }
};

// A guiless main: backing up needs no windows.
QTEST_GUILESS_MAIN(TestBackupRules)
#include "tst_backup_rules.moc"

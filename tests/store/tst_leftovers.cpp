// Temporary files left by a cut-off run: cleared at the start of the first running copy and by
// a backup in its target folder; never a file a living writer holds, never another copy's while
// one runs, never a name our writers do not make.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "shell/backup_rules.h"
#include "store/temp_files.h"
#include "support/commit_under_way.h"
#include "support/fixture.h"

namespace {
void touch(const QString& path) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("x");
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Leftovers of our writers, and files that only look alike.
const QStringList kLeftovers = {QStringLiteral("data.mdb.a1B2c3.tmp"), QStringLiteral("data.mdb.a1B2c3.tmp-journal"),
                                QStringLiteral("data.mdb.bak.ZZZZZZ.tmp"), QStringLiteral("l.mdb.q9q9q9.tmp"),
                                QStringLiteral("1403.05.10.mdb.000000.tmp-journal")};
const QStringList kOthers = {QStringLiteral("data.mdb-journal"), QStringLiteral("notes.abcdef.tmp"),
                             QStringLiteral("data.mdb.abc.tmp"), QStringLiteral("data.mdb.abcdef.tmp.txt")};
}  // namespace

class TestLeftovers : public QObject {
  Q_OBJECT
 private slots:
  void clearedByTheFirstCopyOnly() {
    testsupport::ProgramFolder pf;
    auto other = std::make_unique<store::RunningCopy>();
    QVERIFY(other->alone());
    for (const QString& name : kLeftovers + kOthers) touch(pf.file(name));
    const store::TempFile living(pf.file(QStringLiteral("data.mdb.bak")));
    QVERIFY(living.isOpen());
    const QStringList before = entries(pf.path());
    {
      const store::RunningCopy second;  // starts while another copy runs: clears nothing
      QVERIFY(!second.alone());
    }
    QCOMPARE(entries(pf.path()), before);
    other.reset();
    const store::RunningCopy next;
    QVERIFY(next.alone());
    QStringList expected = before;
    for (const QString& name : kLeftovers) expected.removeAll(name);
    QCOMPARE(entries(pf.path()), expected);
  }

  // A journal of the data file that begins with zero bytes is a spent one only while nothing writes
  // the file: a write under way (another program, a copy on another machine the folder's lock does
  // not reach) keeps such a journal until its commit syncs it, and it stays.
  void spentJournalOnlyWhileNoneWrites_data() {
    QTest::addColumn<bool>("writing");
    QTest::newRow("nothing writes: removed") << false;
    QTest::newRow("a write under way: kept") << true;
  }
  void spentJournalOnlyWhileNoneWrites() {
    QFETCH(bool, writing);
    testsupport::ProgramFolder pf;
    const QString journal = pf.file(QStringLiteral("data.mdb-journal"));
    {
      QFile f(journal);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(512, '\0'));  // as a writer's journal stands before its commit syncs it
    }
    std::optional<testsupport::CommitUnderWay> write;
    if (writing) {
      write.emplace(pf.file(QStringLiteral("data.mdb")));
      QVERIFY(write->held());
    }
    const store::RunningCopy first;
    QVERIFY(first.alone());
    QCOMPARE(QFile::exists(journal), writing);
  }

  void backupClearsItsTargetFolder() {
    testsupport::ProgramFolder pf;
    QTemporaryDir out;
    for (const QString& name : {QStringLiteral("1403.05.10.mdb.AAAAAA.tmp"), QStringLiteral("1403.05.10.mdb.AAAAAA.tmp-journal"),
                                QStringLiteral("1390.01.15.mdb.BBBBBB.tmp"), QStringLiteral("other.txt")})
      touch(out.filePath(name));
    const QString target = shell::backupFileName(out.path(), QStringLiteral("1403/05/10"));
    const store::TempFile living(target);  // another copy backing up at this moment
    QVERIFY(shell::backupDataFile(target));
    QCOMPARE(entries(out.path()), QStringList({QStringLiteral("1403.05.10.mdb"), QFileInfo(living.path()).fileName(),
                                               QStringLiteral("other.txt")}));
  }
};

QTEST_GUILESS_MAIN(TestLeftovers)
#include "tst_leftovers.moc"

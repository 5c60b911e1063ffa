// Temporary files left by a cut-off run: cleared at the start of the first running copy and by
// a backup in its target folder; never a file a living writer holds, never another copy's while
// one runs, never a name our writers do not make.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/backup_rules.h"
#include "store/byte_locks.h"
#include "store/temp_files.h"
#include "support/commit_under_way.h"
#include "support/data.h"
#include "support/fixture.h"

namespace {
void touch(const QString& path) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("x");
}

char firstByteOf(const QString& path) {
  QFile f(path);
  char c = 1;
  return f.open(QIODevice::ReadOnly) && f.getChar(&c) ? c : 1;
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
  // not reach) keeps such a journal until its commit syncs it, and it stays, whether the write
  // commits at that moment or has only begun; a write only begun then commits.
  void spentJournalOnlyWhileNoneWrites_data() {
    QTest::addColumn<QString>("writer");
    QTest::newRow("nothing writes: removed") << "";
    QTest::newRow("a commit under way: kept") << "commit";
    QTest::newRow("another program's write begun: kept") << "write";
  }
  void spentJournalOnlyWhileNoneWrites() {
    QFETCH(QString, writer);
    testsupport::ProgramFolder pf;
    const QString data = pf.file(QStringLiteral("data.mdb")), journal = data + QStringLiteral("-journal");
    std::optional<testsupport::WriteUnderWay> write;
    if (writer == QLatin1String("write")) {
      write.emplace(data, QStringLiteral("UPDATE t9 SET pn = 'written'"));  // its journal its own
      QVERIFY(write->held());
    } else {
      QFile f(journal);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(512, '\0'));  // as a writer's journal stands before its commit syncs it
    }
    std::optional<testsupport::CommitUnderWay> commit;
    if (writer == QLatin1String("commit")) {
      commit.emplace(data);
      QVERIFY(commit->held());
    }
    QCOMPARE(firstByteOf(journal), '\0');
    const store::RunningCopy first;
    QVERIFY(first.alone());
    QCOMPARE(QFile::exists(journal), !writer.isEmpty());
    if (write) {
      QVERIFY(write->commit());
      QCOMPARE(testsupport::value(QStringLiteral("SELECT pn FROM t9")).toString(), QStringLiteral("written"));
    }
  }

  // The clean-up holds the pending and reserved bytes while it reads the journal and removes it, so
  // that no write begins meanwhile. The journal is a pipe here: the clean-up's read of its first
  // byte waits until the test, at that moment, has tried to begin a write (by taking the reserved
  // byte, as a writer does) and then gives it a zero byte.
  void cleanUpHoldsItsLock() {
    testsupport::ProgramFolder pf;
    const QByteArray data = QFile::encodeName(pf.file(QStringLiteral("data.mdb")));
    const QByteArray journal = data + "-journal";
    QCOMPARE(::mkfifo(journal.constData(), 0600), 0);
    bool writeBegan = false;
    std::thread writer([&] {
      const int pipe = ::open(journal.constData(), O_WRONLY | O_CLOEXEC);  // once the clean-up opens it
      const int file = ::open(data.constData(), O_RDWR | O_CLOEXEC);
      struct flock reserved = store::byteRange(F_WRLCK, store::kReservedByte, 1);
      writeBegan = ::fcntl(file, F_OFD_SETLK, &reserved) == 0;
      ::close(file);
      if (pipe < 0) return;
      const char zero = 0;
      if (::write(pipe, &zero, 1) != 1) qWarning("the journal's first byte was not given");
      ::close(pipe);
    });
    const bool alone = store::RunningCopy().alone();
    // A clean-up that never read the journal leaves the writer waiting for a reader: one comes.
    const int unblock = ::open(journal.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    if (unblock >= 0) ::close(unblock);
    QVERIFY(alone);
    QVERIFY(!writeBegan);
    QVERIFY(!QFile::exists(QFile::decodeName(journal)));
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

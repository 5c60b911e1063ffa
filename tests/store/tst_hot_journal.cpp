// The hot journal of a copy killed as it committed: its rollback waits for another copy's lock as
// the store does only where asked (the main thread, which shows the wait), and elsewhere says at
// once that the file is held; the look at the data file rolls it back, and in one read tells a
// file found foreign from one that cannot be read now; a file read as its last commit left it is
// copied, under a read lock, only while a hot journal stands beside it, and the copy goes with its
// reader.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "store/byte_locks.h"
#include "store/file_copy.h"
#include "store/folder.h"
#include "store/hot_journal.h"
#include "store/maker.h"
#include "store/schema.h"
#include "support/commit_under_way.h"
#include "support/data.h"
#include "support/fixture.h"
#include "support/hot_journal.h"
#include "support/not_readable_now.h"
#include "support/read_only_folder.h"
#include "support/statement_hook.h"
#include "support/wait_indicator.h"

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A moment inside the copy of a chosen file: the signal the system sends to a thread that writes a
// file past the process's size limit. It tells whether a connection could take the chosen file
// for itself then (a rollback's or a commit's write lock on the shared range), asked through an
// open of the file of the test's own.
int chosenOpen = -1;
volatile sig_atomic_t limitMet = 0, couldTakeFile = 0;
void atSizeLimit(int) {
  if (limitMet) return;
  limitMet = 1;
  struct flock takeFile = store::byteRange(F_WRLCK, store::kSharedFirst, store::kSharedSize);
  couldTakeFile = ::fcntl(chosenOpen, F_OFD_GETLK, &takeFile) == 0 && takeFile.l_type == F_UNLCK;
}

}  // namespace

class TestHotJournal : public QObject {
  Q_OBJECT
 private slots:
  // Another copy's commit under way holds the file as the rollback begins (the copy that rolls the
  // journal back itself meets it so): waited for as by the store, ending while the wait is shown,
  // or not waited for at all.
  void rollbackWaitsOnlyWhereAsked_data() {
    QTest::addColumn<bool>("asTheStore");
    QTest::newRow("as the store (main thread)") << true;
    QTest::newRow("no wait (a thread of its own)") << false;
  }
  void rollbackWaitsOnlyWhereAsked() {
    QFETCH(bool, asTheStore);
    testsupport::ProgramFolder pf;
    const QString data = store::dataFilePath(), journal = data + QStringLiteral("-journal");
    const int headers = testsupport::count(QStringLiteral("SELECT COUNT(*) FROM t6"));
    QVERIFY(testsupport::leaveHotJournal(data));
    testsupport::CommitUnderWay commit(data);
    QVERIFY(commit.held());
    testsupport::WaitIndicator indicator([&](int) { commit.end(); });
    const store::LockWait wait = asTheStore ? store::LockWait::AsTheStore : store::LockWait::None;
    QCOMPARE(store::rollBackHotJournal(data, wait), asTheStore ? store::Rollback::Done : store::Rollback::Busy);
    QCOMPARE(indicator.shown, asTheStore ? 1 : 0);
    QCOMPARE(QFileInfo::exists(journal), !asTheStore);
    commit.end();
    QCOMPARE(store::rollBackHotJournal(data, store::LockWait::None), store::Rollback::Done);
    QVERIFY(!QFileInfo::exists(journal));
    QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM t6")), headers);  // the killed write undone
  }

  // The look at the program's own data file reads it with write access: a hot journal beside it,
  // left at whatever moment the copy was killed, is rolled back by the look itself. A file that
  // cannot be read now is told apart from a foreign one: a journal that cannot be rolled back in a
  // folder (or on a medium) that is read-only now, another copy's commit held past the wait, which
  // is waited for once, a file or a journal this user may not open now. A file read and found not
  // to be a data file of this system is foreign: another program's, one with a column renamed, one
  // cut inside its last page (a free page, which SQLite's quick check does not read: only the
  // file's size tells it).
  void lookAtTheDataFile_data() {
    using Now = testsupport::NotReadableNow;
    QTest::addColumn<Now::Kind>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<store::FileLook>("look");
    QTest::newRow("a hot journal") << Now::Nothing << "" << store::FileLook::OfThisSystem;
    QTest::newRow("a hot journal, the folder read-only") << Now::FolderReadOnly << "" << store::FileLook::CannotReadNow;
    QTest::newRow("a hot journal, the folder and file read-only")
        << Now::AllReadOnly << "" << store::FileLook::CannotReadNow;
    QTest::newRow("a commit under way past the wait") << Now::CommitHeld << "" << store::FileLook::CannotReadNow;
    QTest::newRow("a hot journal, the file closed to this user")
        << Now::Nothing << "closed" << store::FileLook::CannotReadNow;
    QTest::newRow("a hot journal closed to this user")
        << Now::Nothing << "journal closed" << store::FileLook::CannotReadNow;
    QTest::newRow("another program's file, a hot journal beside it")
        << Now::Nothing << "foreign" << store::FileLook::NotOfThisSystem;
    QTest::newRow("a column renamed, a hot journal beside it")
        << Now::Nothing << "column renamed" << store::FileLook::NotOfThisSystem;
    QTest::newRow("cut inside its last page") << Now::Nothing << "cut" << store::FileLook::NotOfThisSystem;
  }
  void lookAtTheDataFile() {
    QFETCH(testsupport::NotReadableNow::Kind, kind);
    QFETCH(QString, file);
    QFETCH(store::FileLook, look);
    testsupport::ProgramFolder pf;
    const QString data = store::dataFilePath(), journal = data + QStringLiteral("-journal");
    const QString lastCommit =
        QStringLiteral("SELECT (SELECT pn FROM t9) || ':' || COUNT(*) || ':' || MAX(bn) FROM t6");
    testsupport::exec(QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (1, '1403/05/10', 'kept')"));
    const QVariant committed = testsupport::value(lastCommit);
    // Another program's file: its own application id (set outside the store, which opens only its own).
    const auto stampWith = [&](int id) {
      testsupport::runOn(data, {QStringLiteral("PRAGMA application_id = %1").arg(id)});
    };
    if (file == QLatin1String("foreign")) stampWith(7);
    if (file == QLatin1String("column renamed"))
      testsupport::runOn(data, {QStringLiteral("ALTER TABLE t9 RENAME COLUMN telha TO telha2")});
    if (file == QLatin1String("cut")) {
      // Two tables made and dropped in turn: the second one's page, the file's last, is a leaf of
      // the list of free pages.
      testsupport::runOn(data, {QStringLiteral("CREATE TABLE a (x)"), QStringLiteral("CREATE TABLE b (x)"),
                                QStringLiteral("DROP TABLE a"), QStringLiteral("DROP TABLE b")});
      QVERIFY(QFile::resize(data, QFileInfo(data).size() - 100));
    } else {
      QVERIFY(testsupport::leaveHotJournal(data));
    }
    testsupport::NotReadableNow notReadable(data, kind);
    QVERIFY(notReadable.inForce());
    std::optional<testsupport::ClosedFile> closed;
    if (file.endsWith(QLatin1String("closed"))) {
      closed.emplace(file == QLatin1String("closed") ? data : journal);
      QVERIFY(closed->inForce());
    }
    testsupport::WaitIndicator indicator;
    QCOMPARE(store::lookAtDataFile(data, store::FileCheck::Whole), look);
    QCOMPARE(indicator.shown, kind == testsupport::NotReadableNow::CommitHeld ? 1 : 0);
    QCOMPARE(QFileInfo::exists(journal), look == store::FileLook::CannotReadNow);
    closed.reset();
    notReadable.end();
    if (file == QLatin1String("foreign")) stampWith(store::kDataApplicationId);
    QCOMPARE(testsupport::value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(testsupport::value(lastCommit), committed);
  }

  // The look is one read of one state of the file: another copy's rebuild of the file (VACUUM),
  // which would shrink it between the look's reading of its page count and of its page size, waits
  // until the look is over, and the whole file is of this system, as the sign-in's look tells it.
  void lookIsOneRead() {
    testsupport::ProgramFolder pf;
    const QString data = store::dataFilePath();
    // Free pages, which a rebuild gives back.
    testsupport::runOn(
        data, {QStringLiteral("CREATE TABLE pad (x)"), QStringLiteral("INSERT INTO pad VALUES (zeroblob(100000))"),
               QStringLiteral("DROP TABLE pad")});
    bool rebuilt = true;
    const testsupport::AtStatement atPageSize(QStringLiteral("PRAGMA page_size"),
                                              [&] { rebuilt = testsupport::vacuumElsewhere(); });
    QCOMPARE(store::lookAtDataFile(data, store::FileCheck::Shape), store::FileLook::OfThisSystem);
    QVERIFY(atPageSize.ran());
    QVERIFY(!rebuilt);
    QVERIFY(testsupport::vacuumElsewhere());  // kept out by the look alone
  }

  void lastCommitCopiesOnlyForAHotJournal_data() {
    QTest::addColumn<bool>("hot");
    QTest::newRow("no journal: the file itself") << false;
    QTest::newRow("a hot journal: a copy rolled back") << true;
  }
  void lastCommitCopiesOnlyForAHotJournal() {
    QFETCH(bool, hot);
    testsupport::ProgramFolder pf;
    QTemporaryDir other;
    const QString chosen = other.filePath(QStringLiteral("b.mdb")), journal = chosen + QStringLiteral("-journal");
    QVERIFY(store::createDataFile(chosen));
    testsupport::runOn(chosen, {QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (1, '1403/05/10', 'kept')")});
    if (hot) QVERIFY(testsupport::leaveHotJournal(chosen));
    const QByteArray chosenBytes = bytesOf(chosen), journalBytes = bytesOf(journal);
    const QStringList folder = QDir(pf.path()).entryList(QDir::Files | QDir::Hidden);
    QString read;
    {
      const store::LastCommit lastCommit(chosen, store::dataFilePath());
      QCOMPARE(lastCommit.copied(), hot);
      read = lastCommit.path();
      QCOMPARE(read == chosen, !hot);
      if (hot) QCOMPARE(QFileInfo(read).absolutePath(), QFileInfo(pf.path()).absoluteFilePath());
      QVERIFY(!QFileInfo::exists(read + QStringLiteral("-journal")));
      QVariant rows, buyer;
      {
        // Read-only: with a hot journal left beside it, this read would be refused.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(read);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), MAX(bn) FROM t6")) && q.next());
        rows = q.value(0);
        buyer = q.value(1);
      }
      QSqlDatabase::removeDatabase(QStringLiteral("look"));
      QCOMPARE(rows.toInt(), 1);
      QCOMPARE(buyer.toString(), QStringLiteral("kept"));  // not the killed write's buyer, which the file alone holds
    }
    QCOMPARE(bytesOf(chosen), chosenBytes);
    QCOMPARE(bytesOf(journal), journalBytes);
    QCOMPARE(QFileInfo::exists(journal), hot);
    QCOMPARE(QDir(pf.path()).entryList(QDir::Files | QDir::Hidden), folder);  // the copy is gone
  }

  // A chosen file and its hot journal are copied under a read lock on the file's shared range, as
  // SQLite's readers hold it, so that neither another copy's rollback of the journal nor a commit
  // (each write-locks that range) changes them while they are copied. The copy is stopped by a
  // size limit as it writes, and the lock is looked at then.
  void lastCommitIsCopiedUnderAReadLock() {
    testsupport::ProgramFolder pf;
    QTemporaryDir other;
    const QString chosen = other.filePath(QStringLiteral("b.mdb"));
    QVERIFY(store::createDataFile(chosen));
    QVERIFY(testsupport::leaveHotJournal(chosen));
    chosenOpen = ::open(QFile::encodeName(chosen).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(chosenOpen >= 0);
    struct sigaction atLimit = {}, before = {};
    atLimit.sa_handler = atSizeLimit;
    struct rlimit limit = {}, was = {};
    QVERIFY(::sigaction(SIGXFSZ, &atLimit, &before) == 0 && ::getrlimit(RLIMIT_FSIZE, &was) == 0);
    limit = was;
    limit.rlim_cur = 4096;  // within the copy's first write
    const auto restore = qScopeGuard([&] {
      ::setrlimit(RLIMIT_FSIZE, &was);
      ::sigaction(SIGXFSZ, &before, nullptr);
      ::close(chosenOpen);
    });
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    limitMet = 0;
    couldTakeFile = 0;
    QVERIFY(store::LastCommit(chosen, store::dataFilePath()).path().isEmpty());  // the copy was cut short
    QVERIFY(limitMet);
    QVERIFY(!couldTakeFile);
  }
};

QTEST_GUILESS_MAIN(TestHotJournal)
#include "tst_hot_journal.moc"

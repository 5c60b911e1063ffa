// Reading ahead on a thread of its own: its connections (its reader, and the one that rolls back a
// hot journal) leave the locks of the process on the data file as they are when they read and when
// they close; a claimed job is never run again; the worker ends when the program folder changes or
// another file is put in place of the one it reads, waits for a file that another copy's commit
// holds locked, and rolls back itself, with nothing else reading the file, the hot journal of a
// copy killed as it committed, which holds off its read-only reader as a lock does; rows read a
// range at a time are the rows of one reading, also when a commit comes between the ranges, or
// come with a mark unlike every other when commits keep coming.
#include <QFile>
#include <QScopeGuard>
#include <cstdio>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/byte_locks.h"
#include "store/connection.h"
#include "store/folder.h"
#include "store/hot_journal.h"
#include "store/number_marks.h"
#include "store/query.h"
#include "store/read_ahead.h"
#include "store/stored_rows.h"
#include "support/commit_under_way.h"
#include "support/data.h"
#include "support/fixture.h"
#include "support/hot_journal.h"
#include "support/worker_watch.h"

using store::File;
using testsupport::leaveHotJournal;
using Step = store::ReadAhead::Step;

namespace {

// Whether another process finds the byte of the file write-locked: the locks of this process, as
// another copy of the program meets them.
bool lockedForOthers(const QString& path, off_t byte) {
  const QByteArray name = QFile::encodeName(path);
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(name.constData(), O_RDONLY);
    struct flock fl = store::byteRange(F_WRLCK, byte, 1);
    if (fd < 0 || ::fcntl(fd, F_GETLK, &fl) != 0) ::_exit(2);
    ::_exit(fl.l_type == F_UNLCK ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// A job that never ends: each step counts itself and asks to be tried again.
struct Endless : store::ReadAhead::Job {
  std::atomic<int> steps = 0;
  Step step(store::OwnReader&) override {
    ++steps;
    return Step::Busy;
  }
};

// Counts the connections that threads other than the test's open while it lives: the worker makes
// its reader again each time one found the file held as it opened.
class OpensElsewhere {
 public:
  OpensElsewhere() {
    testThread() = std::this_thread::get_id();
    opens() = 0;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&opened));
  }
  ~OpensElsewhere() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&opened)); }
  OpensElsewhere(const OpensElsewhere&) = delete;
  OpensElsewhere& operator=(const OpensElsewhere&) = delete;
  int count() const { return opens(); }

 private:
  static std::thread::id& testThread() {
    static std::thread::id id;
    return id;
  }
  static std::atomic<int>& opens() {
    static std::atomic<int> n = 0;
    return n;
  }
  static int opened(sqlite3*, const char**, const sqlite3_api_routines*) {
    if (std::this_thread::get_id() != testThread()) ++opens();
    return SQLITE_OK;
  }
};

// The headers of t6 read ahead, four ids a step; before its step number gateAt (0: the first) the
// job waits, its reader open and no read under way, until the test lets it go.
class GatedRows : public store::ReadAhead::Job {
 public:
  explicit GatedRows(int gateAt) : gateAt_(gateAt) {}
  store::RowsAhead rows{QStringLiteral("fn, da, bn"), QStringLiteral("t6"), 4};
  std::atomic<int> lockedSteps = 0;
  std::atomic<bool> done = false;

  Step step(store::OwnReader& reader) override {
    if (steps_++ == gateAt_) {
      std::unique_lock lock(mutex_);
      atGate_ = true;
      changed_.notify_all();
      changed_.wait(lock, [&] { return go_; });
    }
    const Step s = rows.step(reader);
    if (s == Step::Busy) ++lockedSteps;
    done = s == Step::Done;
    return s;
  }
  bool waitAtGate() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return atGate_; });
  }
  void letGo() {
    std::lock_guard lock(mutex_);
    go_ = true;
    changed_.notify_all();
  }

 private:
  int gateAt_, steps_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool atGate_ = false, go_ = false;
};

}  // namespace

class ReadAheadTest : public QObject {
  Q_OBJECT

 private slots:
  void readerLeavesTheLocksOfTheProcess() {
    testsupport::ProgramFolder pf;
    store::NumberMarks marks;
    QVERIFY(marks.take(2, 7));
    store::Transaction tx;  // the main thread's connection holds the file for its write
    QVERIFY(tx.isOpen());
    QVERIFY(lockedForOthers(store::dataFilePath(), store::kReservedByte));
    {
      store::OwnReader reader(store::dataFilePath());
      QVERIFY(reader.isOpen());
      store::Cursor q(reader, QStringLiteral("SELECT COUNT(*) FROM t5"));
      QVERIFY(q.next());
      QCOMPARE(reader.version().unreadable, quint64(0));  // the file's change counter read
      QVERIFY(lockedForOthers(store::dataFilePath(), store::kReservedByte));
    }
    QVERIFY(lockedForOthers(store::dataFilePath(), store::kReservedByte));
    store::NumberMarks anotherCopy;
    QVERIFY(anotherCopy.heldElsewhere(2, 7));
    QVERIFY(tx.commit());
  }

  // The short-lived connection that rolls back a hot journal, opened on a thread of its own while
  // the main thread's transaction has written (its journal beside the file, not hot: the write is
  // under way), reads the file and closes: the write's lock and the number marks stay.
  void rollbackLeavesTheLocksOfTheProcess() {
    testsupport::ProgramFolder pf;
    store::NumberMarks marks;
    QVERIFY(marks.take(2, 7));
    store::Transaction tx;
    QVERIFY(tx.isOpen());
    QVERIFY(store::exec(File::Data, QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (1, '1403/01/01', 'b')")));
    QVERIFY(QFile::exists(store::dataFilePath() + QStringLiteral("-journal")));
    store::Rollback rollback = store::Rollback::Failed;
    std::thread([&] { rollback = store::rollBackHotJournal(store::dataFilePath(), store::LockWait::None); }).join();
    QCOMPARE(rollback, store::Rollback::Done);
    QVERIFY(lockedForOthers(store::dataFilePath(), store::kReservedByte));
    store::NumberMarks anotherCopy;
    QVERIFY(anotherCopy.heldElsewhere(2, 7));
    QVERIFY(tx.commit());
    QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM t6")), 1);  // the write went on
  }

  void claimedJobIsLeftAlone() {
    testsupport::ProgramFolder pf;
    auto first = std::make_shared<Endless>(), second = std::make_shared<Endless>();
    store::ReadAhead::start(store::dataFilePath(), {first, second});
    QTRY_VERIFY(first->steps > 0);
    store::ReadAhead::claim(*first);
    const int stepsWhenClaimed = first->steps;
    QTRY_VERIFY(second->steps > 0);  // the worker went on to the next job
    store::ReadAhead::claim(*second);
    store::ReadAhead::stop();
    QCOMPARE(first->steps.load(), stepsWhenClaimed);
  }

  // The worker lets go of its jobs as it ends.
  void workerEndsWithItsFile_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("another program folder") << "folder";
    QTest::newRow("another data file in place") << "rename";
    QTest::newRow("no data file of ours at the path") << "foreign";
  }
  void workerEndsWithItsFile() {
    QFETCH(QString, end);
    auto pf = std::make_unique<testsupport::ProgramFolder>();
    auto job = std::make_shared<Endless>();
    if (end == QLatin1String("foreign")) {
      const QString foreign = pf->file(QStringLiteral("foreign.mdb"));
      testsupport::runOn(foreign, {QStringLiteral("CREATE TABLE t5 (id INTEGER PRIMARY KEY)")});
      store::ReadAhead::start(foreign, {job});
      QTRY_COMPARE(job.use_count(), 1);
      QCOMPARE(job->steps.load(), 0);
      return;
    }
    store::ReadAhead::start(store::dataFilePath(), {job});
    QTRY_VERIFY(job->steps > 0);
    if (end == QLatin1String("folder")) {
      const testsupport::ProgramFolder other;
      QCOMPARE(job.use_count(), 1);
      return;
    }
    const QString replacement = pf->file(QStringLiteral("replacement.mdb"));
    QVERIFY(QFile::copy(store::dataFilePath(), replacement));
    const QByteArray from = QFile::encodeName(replacement), to = QFile::encodeName(store::dataFilePath());
    QCOMPARE(::rename(from.constData(), to.constData()), 0);
    QTRY_COMPARE(job.use_count(), 1);
    store::ReadAhead::stop();
  }

  // The worker's reader opened while another copy commits: the file is locked, not foreign, and the
  // worker runs its jobs once the commit is over.
  void lockedFileIsWaitedFor() {
    testsupport::ProgramFolder pf;
    testsupport::WorkerWatch watch;
    auto job = std::make_shared<Endless>();
    {
      testsupport::CommitUnderWay commit(store::dataFilePath());
      QVERIFY(commit.held());
      const store::OwnReader reader(store::dataFilePath());
      QVERIFY(!reader.isOpen());
      QVERIFY(reader.busy());
      QVERIFY(!reader.hotJournal());
      store::ReadAhead::start(store::dataFilePath(), {job});
      QTRY_VERIFY(watch.locksMet() > 0);  // the worker's reader found the file locked as it opened
      QCOMPARE(job->steps.load(), 0);
    }
    QTRY_VERIFY(job->steps > 0);
    store::ReadAhead::stop();
  }

  // A hot journal beside the file, left by a copy killed as it committed, which the worker's
  // read-only reader cannot roll back: a reader that opens then, or one open that reads then (its
  // rows, and the file's mark), finds the file locked, not foreign and not failed, and tells the
  // journal from a lock. Nothing rolls it back meanwhile.
  void hotJournalIsALock_data() {
    QTest::addColumn<bool>("openBefore");
    QTest::newRow("as the reader opens") << false;
    QTest::newRow("as an open reader reads") << true;
  }
  void hotJournalIsALock() {
    QFETCH(bool, openBefore);
    testsupport::ProgramFolder pf;
    std::optional<store::OwnReader> reader;
    if (openBefore) QVERIFY(reader.emplace(store::dataFilePath()).isOpen());
    QVERIFY(leaveHotJournal(store::dataFilePath()));
    if (!openBefore) {
      reader.emplace(store::dataFilePath());
      QVERIFY(!reader->isOpen());
      QVERIFY(reader->busy());
      QVERIFY(reader->hotJournal());
      QVERIFY(QFile::exists(store::dataFilePath() + QStringLiteral("-journal")));
      return;
    }
    QVERIFY(!store::Cursor(*reader, QStringLiteral("SELECT COUNT(*) FROM t6")).next());
    QVERIFY(reader->busy());
    QVERIFY(reader->hotJournal());
    QVERIFY(reader->version().unreadable != 0);
    QVERIFY(reader->busy());
    QVERIFY(reader->hotJournal());
    QVERIFY(QFile::exists(store::dataFilePath() + QStringLiteral("-journal")));
  }

  // The worker meets the hot journal as its reader opens, or between two ranges of a reading, and
  // nothing else reads the file (the main thread idle, as a clerk who signed in and waits): it rolls
  // the journal back itself, and the job reads the rows of the last commit.
  void workerRollsBackHotJournal_data() {
    QTest::addColumn<int>("leftAt");  // the job's steps before the journal is left; -1: before the worker starts
    QTest::newRow("as the worker's reader opens") << -1;
    QTest::newRow("between two ranges of a reading") << 2;
  }
  void workerRollsBackHotJournal() {
    QFETCH(int, leftAt);
    testsupport::ProgramFolder pf;
    const QString path = store::dataFilePath();
    QStringList headers;
    for (int n = 1; n <= 25; ++n)
      headers << QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (%1, '1403/01/01', 'b %1')").arg(n);
    testsupport::runOn(path, headers);
    const QByteArray committed =
        *store::storedRows(File::Data, QStringLiteral("SELECT fn, da, bn FROM t6 ORDER BY id"));
    const OpensElsewhere opens;
    auto job = std::make_shared<GatedRows>(leftAt);
    const auto stopAtEnd = qScopeGuard([&] {
      job->letGo();
      store::ReadAhead::stop();
    });
    if (leftAt < 0) {
      QVERIFY(leaveHotJournal(path));
      store::ReadAhead::start(path, {job});
    } else {
      store::ReadAhead::start(path, {job});
      QVERIFY(job->waitAtGate());
      QVERIFY(leaveHotJournal(path));
      job->letGo();
    }
    // The test's thread touches the file only once the job is done.
    QTRY_VERIFY(job->done);
    store::ReadAhead::stop();
    if (leftAt < 0) QVERIFY(opens.count() >= 2);  // the reader made again after the first met the journal
    else QVERIFY(job->lockedSteps > 0);           // a step met the journal
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    QCOMPARE(job->rows.rows(), committed);
    QVERIFY(job->rows.version() == store::dataVersion());
    QCOMPARE(store::scalar(File::Data, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  }

  // The worker's pause before it runs again a step that found the file locked: doubling from 1 ms
  // while the lock lasts, never past 20 ms however long it lasts (10 s of a locked file is some 500
  // steps), so a job goes on within 20 ms of the lock's end.
  void pauseWhenLockedIsCapped_data() {
    QTest::addColumn<int>("lockedSteps");
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("first locked step") << 1 << 1;
    QTest::newRow("second") << 2 << 2;
    QTest::newRow("third") << 3 << 4;
    QTest::newRow("fifth") << 5 << 16;
    QTest::newRow("sixth: the cap") << 6 << 20;
    QTest::newRow("seventh") << 7 << 20;
    QTest::newRow("a shift past the int") << 33 << 20;
    QTest::newRow("ten seconds locked") << 500 << 20;
    QTest::newRow("locked without end") << std::numeric_limits<int>::max() << 20;
  }
  void pauseWhenLockedIsCapped() {
    QFETCH(int, lockedSteps);
    QFETCH(int, pauseMs);
    QCOMPARE(store::ReadAhead::pauseWhenLocked(lockedSteps).count(), pauseMs);
  }

  // Headers with ids below 1 and gaps; a header saved, or one changed, by another copy between
  // two ranges of the reading, or between the ranges of every reading (the last one goes on and
  // its rows come with a mark unlike every other); another copy's commit under way as the reading
  // begins (on a reader that has read nothing yet) or between two ranges: the step is tried again
  // once it is over.
  void rowsAheadAreTheRowsOfOneReading_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("afterEveryStep");  // else once, after two ranges
    QTest::addColumn<int>("lockedAt");         // the steps before the commit under way (-1: none)
    const QString saved = QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (99, '1403/05/10', 'new')");
    QTest::newRow("nothing written") << QString() << false << -1;
    QTest::newRow("a header saved") << saved << false << -1;
    QTest::newRow("a header changed") << "UPDATE t6 SET bn = 'changed' WHERE fn = 2" << false << -1;
    QTest::newRow("a header saved between the ranges of every reading") << saved << true << -1;
    QTest::newRow("locked as it begins") << QString() << false << 0;
    QTest::newRow("locked between two ranges") << QString() << false << 2;
  }
  void rowsAheadAreTheRowsOfOneReading() {
    QFETCH(QString, write);
    QFETCH(bool, afterEveryStep);
    QFETCH(int, lockedAt);
    testsupport::ProgramFolder pf;
    QStringList headers{"INSERT INTO t6 (id, fn, da, bn) VALUES (-3, 0, '1403/01/01', 'first')"};
    for (int n = 1; n <= 25; ++n)
      headers << QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (%1, '1403/01/01', 'b %1')").arg(n);
    headers << "DELETE FROM t6 WHERE fn IN (4, 5, 6, 20)";
    testsupport::runOn(store::dataFilePath(), headers);
    store::OwnReader reader(store::dataFilePath());
    store::RowsAhead rows(QStringLiteral("fn, da, bn"), QStringLiteral("t6"), 4);
    auto lockedStepAt = [&](int steps) {
      if (steps != lockedAt) return;
      testsupport::CommitUnderWay commit(store::dataFilePath());
      QVERIFY(commit.held());
      QCOMPARE(rows.step(reader), Step::Busy);
    };
    lockedStepAt(0);
    for (int i = 0; i < 2; ++i) QCOMPARE(rows.step(reader), Step::More);  // ids up to 4 read
    lockedStepAt(2);
    if (!write.isEmpty()) testsupport::runOn(store::dataFilePath(), {write});
    Step s = Step::More;
    for (int i = 0; i < 50 && s == Step::More; ++i) {
      s = rows.step(reader);
      if (afterEveryStep && s == Step::More) testsupport::runOn(store::dataFilePath(), {write});
    }
    QCOMPARE(s, Step::Done);
    if (afterEveryStep) {
      QVERIFY(rows.version().unreadable != 0);
      return;
    }
    QCOMPARE(rows.rows(), *store::storedRows(File::Data, QStringLiteral("SELECT fn, da, bn FROM t6 ORDER BY id")));
    QVERIFY(rows.version() == store::dataVersion());
  }
};

QTEST_GUILESS_MAIN(ReadAheadTest)
#include "tst_read_ahead.moc"

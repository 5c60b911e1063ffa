// A write that waits for another running copy's lock shows the wait cursor while it waits, then
// goes through.
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QtTest>
#include <atomic>
#include <thread>

#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "store/query.h"
#include "support/fixture.h"
#include "ui/wait_cursor.h"
#include "support/test_main.h"

class TestWaitCursor : public QObject {
  Q_OBJECT
 private slots:
  // Runs twice: once with the other copy holding a SQLite write transaction on data.mdb, once with
  // an exclusive flock on l.mdb, so the wait on each store file is covered.
  void waitingWriteShowsTheWaitCursor_data() {
    QTest::addColumn<bool>("users");
    QTest::newRow("data file") << false;
    QTest::newRow("users file") << true;
  }
  void waitingWriteShowsTheWaitCursor() {
    QFETCH(bool, users);
    testsupport::ProgramFolder pf;
    ui::showWaitCursorWhileStoreWaits();
    // locked is atomic because the main thread spins on it while the other thread sets it;
    // cursorWhileWaiting is written only by the other thread and read after join, which orders the
    // two.
    std::atomic<bool> locked{false};
    bool cursorWhileWaiting = false;
    // Another copy holds the file locked for a moment.
    std::thread other([&] {
      const QByteArray path = QFile::encodeName(pf.file(users ? QStringLiteral("l.mdb") : QStringLiteral("data.mdb")));
      sqlite3* h = nullptr;
      int fd = -1;
      if (users) {
        fd = ::open(path.constData(), O_RDONLY);
        ::flock(fd, LOCK_EX);
      } else {
        sqlite3_open(path.constData(), &h);
        sqlite3_exec(h, "BEGIN IMMEDIATE; UPDATE t9 SET pn = 'other'", nullptr, nullptr, nullptr);
      }
      locked = true;
      // Holding for 400 ms keeps the main thread blocked inside store::exec long enough for the
      // cursor to be sampled mid-wait.
      QThread::msleep(400);
      // The waiting thread sleeps in the store meanwhile.
      const QCursor* c = QGuiApplication::overrideCursor();
      // Sampled before the lock is released, so this is the cursor shown during the wait, not
      // after it.
      cursorWhileWaiting = c && c->shape() == Qt::WaitCursor;
      if (users) {
        ::close(fd);
      } else {
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(h);
      }
    });
    while (!locked) QThread::msleep(1);
    const bool written = users ? store::exec(store::File::Users, QStringLiteral("UPDATE t1 SET pass = 'mine'"))
                               : store::exec(store::File::Data, QStringLiteral("UPDATE t9 SET pn = 'mine'"));
    other.join();
    QVERIFY(written);
    QVERIFY(cursorWhileWaiting);
    // Once the write returns, no override cursor may be left behind.
    QVERIFY(!QGuiApplication::overrideCursor());
    // Only the data case reads the row back: the main write ran after the other copy committed
    // 'other', so 'mine' must be the value left.
    if (!users) QCOMPARE(store::scalar(store::File::Data, QStringLiteral("SELECT pn FROM t9")).toString(), QStringLiteral("mine"));
  }
};

SHOP_TEST_MAIN(TestWaitCursor)
#include "tst_wait_cursor.moc"

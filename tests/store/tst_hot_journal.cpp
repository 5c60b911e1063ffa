// The hot journal of a copy killed as it committed: its rollback waits for another copy's lock as
// the store does only where asked (the main thread, which shows the wait), and elsewhere says at
// once that the file is held; a file read as its last commit left it is copied only while a hot
// journal stands beside it, and the copy goes with its reader.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "store/folder.h"
#include "store/hot_journal.h"
#include "store/maker.h"
#include "store/waiting.h"
#include "support/commit_under_way.h"
#include "support/data.h"
#include "support/fixture.h"
#include "support/hot_journal.h"

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The wait indicator of the store while it lives: counts the waits shown, and runs atWait as one
// begins (in the thread that waits).
class Indicator {
 public:
  explicit Indicator(std::function<void()> atWait) : atWait_(std::move(atWait)) {
    store::setWaitIndicator([this](bool waiting) {
      if (!waiting) return;
      ++shown;
      atWait_();
    });
  }
  ~Indicator() { store::setWaitIndicator({}); }
  Indicator(const Indicator&) = delete;
  Indicator& operator=(const Indicator&) = delete;
  int shown = 0;

 private:
  std::function<void()> atWait_;
};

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
    const Indicator indicator([&] { commit.end(); });
    const store::LockWait wait = asTheStore ? store::LockWait::AsTheStore : store::LockWait::None;
    QCOMPARE(store::rollBackHotJournal(data, wait), asTheStore ? store::Rollback::Done : store::Rollback::Busy);
    QCOMPARE(indicator.shown, asTheStore ? 1 : 0);
    QCOMPARE(QFileInfo::exists(journal), !asTheStore);
    commit.end();
    QCOMPARE(store::rollBackHotJournal(data, store::LockWait::None), store::Rollback::Done);
    QVERIFY(!QFileInfo::exists(journal));
    QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM t6")), headers);  // the killed write undone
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
      QVariant rows;
      {
        // Read-only: with a hot journal left beside it, this read would be refused.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(read);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM t6")) && q.next());
        rows = q.value(0);
      }
      QSqlDatabase::removeDatabase(QStringLiteral("look"));
      QCOMPARE(rows.toInt(), 1);
    }
    QCOMPARE(bytesOf(chosen), chosenBytes);
    QCOMPARE(bytesOf(journal), journalBytes);
    QCOMPARE(QFileInfo::exists(journal), hot);
    QCOMPARE(QDir(pf.path()).entryList(QDir::Files | QDir::Hidden), folder);  // the copy is gone
  }
};

QTEST_GUILESS_MAIN(TestHotJournal)
#include "tst_hot_journal.moc"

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
#include "support/wait_indicator.h"

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
  // is waited for once.
  void lookAtTheDataFile_data() {
    using Now = testsupport::NotReadableNow;
    QTest::addColumn<Now::Kind>("kind");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<store::FileLook>("look");
    QTest::newRow("a hot journal") << Now::Nothing << false << store::FileLook::OfThisSystem;
    QTest::newRow("a hot journal, the folder read-only") << Now::FolderReadOnly << false << store::FileLook::CannotReadNow;
    QTest::newRow("a hot journal, the folder and file read-only") << Now::AllReadOnly << false << store::FileLook::CannotReadNow;
    QTest::newRow("a commit under way past the wait") << Now::CommitHeld << false << store::FileLook::CannotReadNow;
    QTest::newRow("another program's file, a hot journal beside it") << Now::Nothing << true << store::FileLook::NotOfThisSystem;
  }
  void lookAtTheDataFile() {
    QFETCH(testsupport::NotReadableNow::Kind, kind);
    QFETCH(bool, foreign);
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
    if (foreign) stampWith(7);
    QVERIFY(testsupport::leaveHotJournal(data));
    testsupport::NotReadableNow notReadable(data, kind);
    QVERIFY(notReadable.inForce());
    testsupport::WaitIndicator indicator;
    QCOMPARE(store::lookAtDataFile(data, store::FileCheck::Whole), look);
    QCOMPARE(indicator.shown, kind == testsupport::NotReadableNow::CommitHeld ? 1 : 0);
    QCOMPARE(QFileInfo::exists(journal), look == store::FileLook::CannotReadNow);
    notReadable.end();
    if (foreign) stampWith(store::kDataApplicationId);
    QCOMPARE(testsupport::value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(testsupport::value(lastCommit), committed);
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
};

QTEST_GUILESS_MAIN(TestHotJournal)
#include "tst_hot_journal.moc"

// The users file's rules: exact names, "Admin" kept with every right and never deleted,
// writes by row id that reach the sealed file at once.
#include <QtTest>

#include <sys/resource.h>

#include <csignal>

#include "shell/users_rules.h"
#include "store/connection.h"
#include "store/query.h"
#include "support/fixture.h"
#include "support/worker.h"
#include "worker/operations.h"

using namespace shell;

namespace {
// A limit on the size of the files this process writes, while it lives; writing beyond it
// fails with EFBIG instead of raising SIGXFSZ, as a full disk fails a write.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : bytes_(bytes) {}
  bool set() {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0) return false;
    rlimit limited = previous_;
    limited.rlim_cur = bytes_;
    set_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    return set_;
  }
  ~FileSizeLimit() {
    if (set_) ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlim_t bytes_;
  rlimit previous_{};
  bool set_ = false;
  void (*previousHandler_)(int) = SIG_DFL;
};

qint64 idOf(const QString& name) {
  for (const UserRecord& u : listUsers())
    if (u.name == name) return u.id;
  return -1;
}
}  // namespace

class TestUsersRules : public QObject {
  Q_OBJECT
 private slots:
  void namesAndPasswordsAreExact_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("added");
    QTest::newRow("Admin again") << "Admin" << "x" << false;
    QTest::newRow("admin in small letters") << "admin" << "x" << true;
    QTest::newRow("Admin with a trailing blank") << "Admin " << "x" << true;
    QTest::newRow("persian with blanks") << " علی رضایی " << " رمز  عبور " << true;
    QTest::newRow("quotes") << "o'neil \"x\"" << "p'a\"ss;--" << true;
    QTest::newRow("arabic yeh and kaf differ") << "كريم" << "1" << true;
  }
  void namesAndPasswordsAreExact() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, added);
    testsupport::ProgramFolder pf;
    QVERIFY(addUser(QStringLiteral("کریم"), QStringLiteral("p"), {}) == AddUserResult::Added);
    QCOMPARE(addUser(name, password, {true, false, true, false}), added ? AddUserResult::Added : AddUserResult::Duplicate);
    const QList<UserRecord> users = listUsers();
    QCOMPARE(users.size(), added ? 3 : 2);
    QCOMPARE(users.first().name, kAdminUser);  // table order
    if (added) {
      QCOMPARE(users.last().name, name);
      QCOMPARE(users.last().password, password);
      QCOMPARE(users.last().rights, (Rights{true, false, true, false}));
      // The sign-in reads the same row by exact name and password.
      QCOMPARE(store::scalar(store::File::Users, QStringLiteral("SELECT count(*) FROM t1 WHERE \"user\" = ? AND pass = ?"),
                             {name, password}).toInt(), 1);
    }
  }

  void saveWritesPasswordAndRightsOfThatRowOnly() {
    testsupport::ProgramFolder pf;
    QCOMPARE(addUser(QStringLiteral("a"), QStringLiteral("1"), {true, true, true, true}), AddUserResult::Added);
    QCOMPARE(addUser(QStringLiteral("b"), QStringLiteral("2"), {true, true, true, true}), AddUserResult::Added);
    QCOMPARE(saveUser(idOf(QStringLiteral("a")), QStringLiteral("new pass"), {false, true, false, false}), UserWriteResult::Done);
    const auto a = findUser(idOf(QStringLiteral("a")));
    QVERIFY(a);
    QCOMPARE(a->password, QStringLiteral("new pass"));
    QCOMPARE(a->rights, (Rights{false, true, false, false}));
    QCOMPARE(findUser(idOf(QStringLiteral("b")))->rights, (Rights{true, true, true, true}));
    QCOMPARE(saveUser(9999, QStringLiteral("x"), {}), UserWriteResult::NotFound);
  }

  void adminKeepsEveryRightAndStays() {
    testsupport::ProgramFolder pf;
    const qint64 admin = idOf(kAdminUser);
    QCOMPARE(saveUser(admin, QStringLiteral("secret"), {true, true, false, true}), UserWriteResult::Done);
    QCOMPARE(findUser(admin)->rights, (Rights{true, true, true, true}));
    QCOMPARE(findUser(admin)->password, QStringLiteral("secret"));
    QCOMPARE(deleteUser(admin), UserWriteResult::Refused);
    QVERIFY(findUser(admin));

    // Only the exact name is protected.
    QCOMPARE(addUser(QStringLiteral("ADMIN"), QStringLiteral("p"), {true, true, true, true}), AddUserResult::Added);
    const qint64 upper = idOf(QStringLiteral("ADMIN"));
    QCOMPARE(saveUser(upper, QStringLiteral("p"), {}), UserWriteResult::Done);
    QCOMPARE(findUser(upper)->rights, Rights{});
    QCOMPARE(deleteUser(upper), UserWriteResult::Done);
    QVERIFY(!findUser(upper));
    QCOMPARE(deleteUser(upper), UserWriteResult::NotFound);
  }

  void emptyRightGrants() {
    testsupport::ProgramFolder pf;
    QVERIFY(store::exec(store::File::Users, QStringLiteral("INSERT INTO t1 (\"user\", pass, info, pay) VALUES ('n', 'p', 0, NULL)")));
    QCOMPARE(findUser(idOf(QStringLiteral("n")))->rights, (Rights{false, true, true, true}));
  }

  // The users file cannot be resealed (a folder stands in its place while it is open): every
  // write is reported as failed, and the file keeps none of them.
  void failedResealIsReported() {
    testsupport::ProgramFolder pf;
    QCOMPARE(addUser(QStringLiteral("b"), QStringLiteral("2"), {}), AddUserResult::Added);
    const QString path = pf.file(QStringLiteral("l.mdb"));
    const QString aside = path + QStringLiteral(".aside");
    {
      const store::Connection open = store::Connection::open(store::File::Users);
      QVERIFY(open.isOpen());
      QVERIFY(QFile::rename(path, aside));
      QVERIFY(QDir().mkpath(path + QStringLiteral("/keep")));
      QCOMPARE(addUser(QStringLiteral("a"), QStringLiteral("1"), {}), AddUserResult::Failed);
      QCOMPARE(saveUser(idOf(QStringLiteral("b")), QStringLiteral("3"), {}), UserWriteResult::Failed);
      QCOMPARE(deleteUser(idOf(QStringLiteral("b"))), UserWriteResult::Failed);
    }
    QVERIFY(QDir(path).removeRecursively());
    QVERIFY(QFile::rename(aside, path));
    QCOMPARE(listUsers().size(), 2);
    QCOMPARE(listUsers().last().password, QStringLiteral("2"));
  }

  // A write of the users file that fails (a full disk; here a file-size limit below the file's
  // size, with its signal ignored, so the lock and the read succeed and the write itself fails):
  // every write is reported as failed, and the file stays as it was, with no temporary file left.
  void failedWriteIsReported() {
    testsupport::ProgramFolder pf;
    QCOMPARE(addUser(QStringLiteral("b"), QStringLiteral("2"), {}), AddUserResult::Added);
    const QString path = pf.file(QStringLiteral("l.mdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const qint64 b = idOf(QStringLiteral("b"));
    {
      FileSizeLimit limit(before.size() / 2);
      QVERIFY(limit.set());
      QCOMPARE(addUser(QStringLiteral("a"), QStringLiteral("1"), {}), AddUserResult::Failed);
      QCOMPARE(saveUser(b, QStringLiteral("3"), {}), UserWriteResult::Failed);
      QCOMPARE(deleteUser(b), UserWriteResult::Failed);
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(pf.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
    QCOMPARE(listUsers().size(), 2);
    QCOMPARE(findUser(b)->password, QStringLiteral("2"));
  }

  void unreadableFileFailsQuietly() {
    testsupport::ProgramFolder pf(false);
    QVERIFY(listUsers().isEmpty());
    QCOMPARE(addUser(QStringLiteral("a"), QStringLiteral("b"), {}), AddUserResult::Failed);
    QCOMPARE(saveUser(1, QStringLiteral("b"), {}), UserWriteResult::Failed);
    QCOMPARE(deleteUser(1), UserWriteResult::Failed);
  }

  // Two running copies adding users at once: each write changes what the other last wrote.
  void twoCopiesAddingUsersLoseNone() {
    testsupport::ProgramFolder pf;
    constexpr int kEach = 40;
    QProcess first, second;
    first.start(testsupport::workerProgram(), {pf.path(), QStringLiteral("user add"), QString::number(kEach), QStringLiteral("a")});
    second.start(testsupport::workerProgram(), {pf.path(), QStringLiteral("user add"), QString::number(kEach), QStringLiteral("b")});
    for (QProcess* p : {&first, &second}) {
      QVERIFY(p->waitForFinished(60000));
      QCOMPARE(p->exitCode(), 0);
    }
    QSet<QString> names;
    for (const UserRecord& u : listUsers()) names.insert(u.name);
    QCOMPARE(names.size(), 1 + 2 * kEach);
    for (int i = 1; i <= kEach; ++i)
      for (const char* tag : {"a", "b"}) QVERIFY(names.contains(worker::userName(QLatin1String(tag), i)));
  }
};

QTEST_GUILESS_MAIN(TestUsersRules)
#include "tst_users_rules.moc"

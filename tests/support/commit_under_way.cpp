/*
 * Forks a child process that stands for another program on a data file, and talks to it over two
 * pipes made by makePipes. CommitUnderWay's child write-locks the pending byte through the shared
 * range with one fcntl call, reports one byte, then waits; end() closes end_, which lets it exit,
 * and reaps it. WriteUnderWay's child begins an immediate SQLite write, runs the statement and
 * reports whether it began. It then commits on a byte from go, rolls back when go closes without
 * one, and sends its outcome back on done.
 */
#include "support/commit_under_way.h"

#include <QFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/byte_locks.h"

namespace testsupport {

namespace {
// The pending and reserved bytes and the shared range.
constexpr off_t kWriterLockSize = 2 + store::kSharedSize;

// Two pipes to a child, each closed on exec; false, with none left open, when either cannot be made.
bool makePipes(int (&a)[2], int (&b)[2]) {
  if (::pipe2(a, O_CLOEXEC) != 0) return false;
  // When the second pipe cannot be made the first is closed, so a false return leaves nothing
  // open.
  if (::pipe2(b, O_CLOEXEC) == 0) return true;
  ::close(a[0]);
  ::close(a[1]);
  return false;
}
}  // namespace

CommitUnderWay::CommitUnderWay(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  int ready[2], end[2];
  if (!makePipes(ready, end)) return;
  child_ = ::fork();
  if (child_ == 0) {
    // Only what is safe after a fork: the locks, a byte that says so, then wait for the end.
    ::close(end[1]);
    const int fd = ::open(name.constData(), O_RDWR);
    struct flock fl = store::byteRange(F_WRLCK, store::kPendingByte, kWriterLockSize);
    // F_SETLK fails at once instead of waiting when another process holds a conflicting lock, so
    // locked is 1 only when the file opened and the whole range was taken.
    const char locked = fd >= 0 && ::fcntl(fd, F_SETLK, &fl) == 0 ? 1 : 0;
    if (::write(ready[1], &locked, 1) != 1) ::_exit(1);
    char c = 0;
    // read returns 0 only once every write end of the pipe is closed; the child closed its own
    // copy above, so it ends when the parent closes end_ or dies.
    while (::read(end[0], &c, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(end[0]);
  end_ = end[1];
  char locked = 0;
  // When fork fails, child_ is negative and the read is skipped, so held_ is false; a child that
  // exits without writing gives no byte, and that is false too.
  held_ = child_ > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 1;
  ::close(ready[0]);
}

void CommitUnderWay::end() {
  if (end_ >= 0) ::close(end_);
  end_ = -1;
  if (child_ > 0) ::waitpid(child_, nullptr, 0);
  child_ = -1;
  held_ = false;
}

WriteUnderWay::WriteUnderWay(const QString& path, const QString& statement) {
  const QByteArray name = QFile::encodeName(path), sql = statement.toUtf8();
  int go[2], done[2];
  if (!makePipes(go, done)) return;
  child_ = ::fork();
  if (child_ == 0) {
    ::close(go[1]);
    ::close(done[0]);
    sqlite3* db = nullptr;
    const auto run = [&db](const char* s) { return sqlite3_exec(db, s, nullptr, nullptr, nullptr) == SQLITE_OK; };
    const char begun = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                       run("PRAGMA journal_mode = DELETE; BEGIN IMMEDIATE") && run(sql.constData());
    if (::write(done[1], &begun, 1) != 1 || !begun) ::_exit(1);
    char c = 0;
    // A go pipe closed with no byte reads 0, so committed is 0 and the write is rolled back.
    const char committed = ::read(go[0], &c, 1) == 1 && run("COMMIT");
    if (!committed) run("ROLLBACK");
    const bool told = ::write(done[1], &committed, 1) == 1;
    sqlite3_close(db);
    ::_exit(told ? 0 : 1);
  }
  ::close(go[0]);
  ::close(done[1]);
  if (child_ < 0) {
    ::close(go[1]);
    ::close(done[0]);
    return;
  }
  go_ = go[1];
  done_ = done[0];
  char begun = 0;
  held_ = ::read(done_, &begun, 1) == 1 && begun == 1;
}

bool WriteUnderWay::end(bool commit) {
  if (child_ <= 0) return false;
  const char c = 1;
  // Only a begun write gets the go byte; a child that never began has already exited, and its done
  // pipe then reads empty, so told is false.
  if (commit && held_ && ::write(go_, &c, 1) != 1) commit = false;
  ::close(go_);
  char committed = 0;
  const bool told = ::read(done_, &committed, 1) == 1;
  ::close(done_);
  ::waitpid(child_, nullptr, 0);
  child_ = -1;
  held_ = false;
  return commit && told && committed == 1;
}

}  // namespace testsupport

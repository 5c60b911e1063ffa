#include "store/hot_journal.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "store/byte_locks.h"
#include "store/file_copy.h"
#include "store/temp_files.h"
#include "store/waiting.h"

namespace store {

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString journalOf(const QString& path) { return path + QStringLiteral("-journal"); }

// The first read of a connection takes the file's shared lock; a connection that may write rolls
// a hot journal back as it does so, and deletes it.
constexpr char kFirstRead[] = "SELECT 1 FROM sqlite_master LIMIT 1";

// The extended code of the first read of a connection of its own to the file named so (opened with
// flags, never created); it waits for another copy's lock as the store does when wait says so.
int firstReadOf(const QString& name, int flags, LockWait wait) {
  sqlite3* h = nullptr;
  int rc = sqlite3_open_v2(encoded(name).constData(), &h, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    if (wait == LockWait::AsTheStore) waitWhenBusy(h);
    rc = sqlite3_exec(h, kFirstRead, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) rc = sqlite3_extended_errcode(h);
  }
  sqlite3_close_v2(h);
  return rc;
}

// The bytes of the open file from into the open file to, from its start.
bool copyBytes(int from, int to) {
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t written = 0; written < n;) {
      const ssize_t w = ::pwrite(to, buffer + written, size_t(n - written), at + written);
      if (w <= 0) return false;
      written += w;
    }
    at += n;
  }
}

// Copies the file at path into copy and its journal (when one still stands) beside copy, as
// SQLite names a journal, while holding a shared lock on the file as SQLite's readers take it: no
// connection rolls the journal back or commits into the file meanwhile, so the two copied are one
// state of the pair. The lock is an open-file-description lock on an open of its own: taking it
// and letting it go leaves the locks SQLite holds in this process alone.
bool copyWithJournal(const QString& path, const TempFile& copy) {
  const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock shared = byteRange(F_RDLCK, kSharedFirst, kSharedSize);
  const bool locked = waitFor([&] {
    if (::fcntl(fd, F_OFD_SETLK, &shared) == 0) return Attempt::Done;
    return errno == EAGAIN || errno == EACCES || errno == EINTR ? Attempt::Busy : Attempt::Failed;
  });
  bool ok = locked && copyBytes(fd, copy.handle());
  // A journal gone by now was rolled back before the lock was taken: the file copied is whole
  // without it.
  const int journal = ok ? ::open(encoded(journalOf(path)).constData(), O_RDONLY | O_CLOEXEC) : -1;
  if (journal >= 0) {
    const int out = ::open(encoded(journalOf(copy.path())).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ok = out >= 0 && copyBytes(journal, out);
    if (out >= 0) ok = ::close(out) == 0 && ok;
    ::close(journal);
  }
  ::close(fd);  // lets go of the lock
  return ok;
}

}  // namespace

Rollback rollBackHotJournal(const QString& path, LockWait wait) {
  // Without a journal there is nothing to roll back: the usual case costs one look at the folder.
  if (!QFileInfo::exists(journalOf(path))) return Rollback::Done;
  std::optional<WaitScope> waitScope;
  if (wait == LockWait::AsTheStore) waitScope.emplace();
  const int rc = firstReadOf(path, SQLITE_OPEN_READWRITE, wait);
  if (rc == SQLITE_OK) return Rollback::Done;
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return Rollback::Busy;
  return Rollback::Failed;
}

LastCommit::LastCommit(const QString& path, const QString& tempBeside) : path_(path) {
  // An empty file is never looked at: SQLite would delete a journal beside it as it read it.
  if (!QFileInfo::exists(journalOf(path)) || QFileInfo(path).size() == 0) return;
  // A journal beside the file is hot only when no connection is writing under it; SQLite tells it
  // by refusing the read of a read-only connection. Any other journal is read with the file.
  WaitScope waitScope;
  if (firstReadOf(readOnlyUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, LockWait::AsTheStore) !=
      SQLITE_READONLY_ROLLBACK)
    return;
  path_.clear();
  auto copy = std::make_unique<TempFile>(tempBeside);
  if (!copy->isOpen() || !copyWithJournal(path, *copy) ||
      rollBackHotJournal(copy->path(), LockWait::AsTheStore) != Rollback::Done)
    return;
  path_ = copy->path();
  copy_ = std::move(copy);
}

LastCommit::~LastCommit() = default;

}  // namespace store

#include "store/temp_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

#include "store/byte_locks.h"
#include "store/folder.h"

namespace store {

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The targets our writers write whole: the two data files, the kept copy of a restore and a
// backup ("yyyy.mm.dd.mdb"); "-journal" is the journal SQLite keeps beside a file it writes.
const QRegularExpression& tempName() {
  static const QRegularExpression re(
      QStringLiteral("^(data\\.mdb|data\\.mdb\\.bak|l\\.mdb|\\d{4}\\.\\d{2}\\.\\d{2}\\.mdb)\\.[A-Za-z0-9]{6}\\.tmp$"));
  return re;
}

QString randomTag() {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString tag;
  for (int i = 0; i < 6; ++i) tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
  return tag;
}

void syncFolder(const QString& folder) {
  const int dfd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

}  // namespace

TempFile::TempFile(const QString& target) {
  const QFileInfo info(target);
  for (int attempt = 0; attempt < 20 && fd_ < 0; ++attempt) {
    const QString candidate = info.absolutePath() + QLatin1Char('/') + info.fileName() + QLatin1Char('.') +
                              randomTag() + QStringLiteral(".tmp");
    const int fd = ::open(encoded(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return;
    }
    // Held until the file is dropped or moved: a clean-up never takes it for a leftover.
    ::flock(fd, LOCK_EX | LOCK_NB);
    fd_ = fd;
    path_ = candidate;
  }
}

TempFile::~TempFile() {
  if (fd_ < 0) return;
  if (!moved_) {
    ::unlink(encoded(path_).constData());
    ::unlink(encoded(path_ + QStringLiteral("-journal")).constData());
  }
  ::close(fd_);
}

bool TempFile::moveTo(const QString& target) {
  if (fd_ < 0 || moved_) return false;
  if (::rename(encoded(path_).constData(), encoded(QFileInfo(target).absoluteFilePath()).constData()) != 0)
    return false;
  moved_ = true;
  syncFolder(QFileInfo(target).absolutePath());
  return true;
}

int removeStaleTempFiles(const QString& folder) {
  int removed = 0;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
    const bool journal = name.endsWith(QLatin1String("-journal"));
    const QString file = journal ? name.chopped(8) : name;
    if (!tempName().match(file).hasMatch()) continue;
    const QByteArray path = encoded(dir.filePath(name));
    if (journal) {
      // The journal of a temporary file that is gone (its own file is handled below).
      if (!QFileInfo::exists(dir.filePath(file)) && ::unlink(path.constData()) == 0) ++removed;
      continue;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (::unlink(path.constData()) == 0) ++removed;
      if (::unlink(encoded(dir.filePath(name + QStringLiteral("-journal"))).constData()) == 0) ++removed;
    }
    ::close(fd);
  }
  return removed;
}

namespace {

// A journal beside the data file that SQLite no longer takes for one to roll back: empty, or
// beginning with a zero byte (a write cut off before its journal was complete, so before the data
// file was touched, leaves one). SQLite ignores it. The journal of a write under way looks the
// same until its commit syncs it, and the writer may be another program, or a copy on another
// machine that the folder's lock does not reach: the journal is looked at and removed only while
// the pending and reserved bytes are write-locked here, so that no connection is writing or
// begins to. A journal that still holds its header is rolled back by the next read instead. For
// the start of a copy, before any connection of it is open: closing its own open of the file lets
// go of the locks this process holds on it.
void removeSpentJournal(const QString& data) {
  const QByteArray path = encoded(data + QStringLiteral("-journal"));
  if (::access(path.constData(), F_OK) != 0) return;
  const int file = ::open(encoded(data).constData(), O_RDWR | O_CLOEXEC);
  if (file < 0) return;
  struct flock writers = byteRange(F_WRLCK, kPendingByte, 2);  // the pending and reserved bytes
  if (::fcntl(file, F_OFD_SETLK, &writers) == 0) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      char first = 0;
      const ssize_t n = ::read(fd, &first, 1);
      ::close(fd);
      if (n == 0 || (n == 1 && first == 0)) ::unlink(path.constData());
    }
  }
  ::close(file);  // lets go of the lock
}

// The running copy of this process, and the byte of the program folder every running copy
// holds a read lock on (an open-file-description lock, so a test of it sees the other holders
// but not this one).
const RunningCopy* current = nullptr;
struct flock copyByte(short type) {
  return byteRange(type, 0, 1);
}

}  // namespace

RunningCopy::RunningCopy() {
  fd_ = ::open(encoded(programFolder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    alone_ = true;
    removeStaleTempFiles(programFolder());
    removeSpentJournal(dataFilePath());
  }
  // Shared from here on, for as long as the copy runs.
  ::flock(fd_, LOCK_SH);
  struct flock fl = copyByte(F_RDLCK);
  if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0 && !current) current = this;
}

RunningCopy::~RunningCopy() {
  if (current == this) current = nullptr;
  if (fd_ >= 0) ::close(fd_);
}

bool otherCopyRunning() {
  if (!current) return false;
  struct flock fl = copyByte(F_WRLCK);
  return ::fcntl(current->fd_, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

}  // namespace store

#include "store/number_marks.h"

#include <QFile>

#include <cerrno>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/byte_locks.h"
#include "store/folder.h"

namespace store {

namespace {

// The marks lie from 2^62 on, four bytes to a number (one per series): SQLite locks bytes near
// 2^30, and no data file comes near 2^62 bytes.
constexpr off_t kFirstMark = off_t(1) << 62;

bool inRange(int series, qint64 number) {
  return series >= 0 && series < 4 && number >= 1 && number < NumberMarks::kNumbers;
}

off_t byteOf(int series, qint64 number) { return kFirstMark + off_t(number) * 4 + series; }

struct flock byteLock(short type, off_t at) {
  return byteRange(type, at, 1);
}

enum class Lock { Taken, Busy, Unsupported };

Lock setLock(int fd, short type, off_t at) {
  struct flock fl = byteLock(type, at);
  if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return Lock::Taken;
  return errno == EAGAIN || errno == EACCES ? Lock::Busy : Lock::Unsupported;
}

}  // namespace

NumberMarks::~NumberMarks() { closeFile(); }

NumberMarks& NumberMarks::ofThisCopy() {
  // Never destroyed: closing an open of the data file while a connection holds SQLite's locks on
  // it would let those go. Its open is closed only for another program folder (tests) or a file
  // replaced meanwhile; the system drops the marks when the copy ends.
  static NumberMarks* marks = new NumberMarks;
  return *marks;
}

void NumberMarks::closeFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool NumberMarks::ready() {
  const QString path = dataFilePath();
  if (path != path_) {  // another program folder: the marks held were on another file
    closeFile();
    held_.clear();
    path_ = path;
  }
  const QByteArray name = QFile::encodeName(path);
  struct stat now {};
  if (::stat(name.constData(), &now) != 0) return false;
  if (fd_ >= 0 && now.st_dev == device_ && now.st_ino == inode_) return true;
  int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  struct stat opened {};
  if (fd < 0 || ::fstat(fd, &opened) != 0) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  // A file renamed into place: this copy's marks are taken again on it, as far as they still can be.
  for (auto it = held_.begin(); it != held_.end();)
    it = setLock(fd, F_WRLCK, byteOf(it->first, it->second)) == Lock::Busy ? held_.erase(it) : std::next(it);
  closeFile();
  fd_ = fd;
  device_ = opened.st_dev;
  inode_ = opened.st_ino;
  return true;
}

bool NumberMarks::take(int series, qint64 number) {
  if (!inRange(series, number)) return true;
  const bool open = ready();
  if (held_.contains({series, number})) return true;
  if (open && setLock(fd_, F_WRLCK, byteOf(series, number)) == Lock::Busy) return false;
  held_.insert({series, number});
  return true;
}

void NumberMarks::release(int series, qint64 number) {
  const bool open = ready();
  if (!held_.remove({series, number})) return;
  if (open) setLock(fd_, F_UNLCK, byteOf(series, number));
}

bool NumberMarks::heldHere(int series, qint64 number) {
  ready();
  return held_.contains({series, number});
}

bool NumberMarks::heldElsewhere(int series, qint64 number) {
  if (!inRange(series, number) || !ready()) return false;
  struct flock fl = byteLock(F_WRLCK, byteOf(series, number));
  return ::fcntl(fd_, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

}  // namespace store

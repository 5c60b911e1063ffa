#include "support/commit_under_way.h"

#include <QFile>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/byte_locks.h"

namespace testsupport {

namespace {
// The pending and reserved bytes and the shared range.
constexpr off_t kWriterLockSize = 2 + store::kSharedSize;
}  // namespace

CommitUnderWay::CommitUnderWay(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  int ready[2], end[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  if (::pipe2(end, O_CLOEXEC) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return;
  }
  child_ = ::fork();
  if (child_ == 0) {
    // Only what is safe after a fork: the locks, a byte that says so, then wait for the end.
    ::close(end[1]);
    const int fd = ::open(name.constData(), O_RDWR);
    struct flock fl = store::byteRange(F_WRLCK, store::kPendingByte, kWriterLockSize);
    const char locked = fd >= 0 && ::fcntl(fd, F_SETLK, &fl) == 0 ? 1 : 0;
    if (::write(ready[1], &locked, 1) != 1) ::_exit(1);
    char c = 0;
    while (::read(end[0], &c, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(end[0]);
  end_ = end[1];
  char locked = 0;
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

}  // namespace testsupport

/*
 * Builds the data file's mark from a stat of the path plus a change counter read through the given
 * function. When either read fails, the mark gets a fresh nonzero number, so it equals no other
 * mark. dataVersion applies this to the store's own data file and counter.
 */
#include "store/data_version.h"

#include <QFile>
#include <atomic>

#include <sys/stat.h>

#include "store/connection.h"
#include "store/folder.h"

namespace store {

namespace {

DataVersion unreadable(DataVersion v) {
  static std::atomic<quint64> counter = 0;  // marks are also taken on the read-ahead thread
  v.unreadable = ++counter;
  return v;
}

}  // namespace

DataVersion dataVersion() {
  return dataVersionOf(dataFilePath(), [] { return changeCounter(); });
}

DataVersion dataVersionOf(const QString& path, const std::function<std::optional<quint32>()>& changeCounter) {
  DataVersion v;
  v.path = path;
  struct stat st {};
  if (::stat(QFile::encodeName(v.path).constData(), &st) != 0) return unreadable(v);
  v.device = quint64(st.st_dev);
  v.inode = quint64(st.st_ino);
  v.size = qint64(st.st_size);
  // Seconds and nanoseconds are folded into one count: 2 s and 500 ns give 2,000,000,500.
  v.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  const std::optional<quint32> counter = changeCounter();
  if (!counter) return unreadable(v);
  v.counter = *counter;
  return v;
}

}  // namespace store

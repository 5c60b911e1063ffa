#include "store/data_version.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/stat.h>

#include "store/folder.h"

namespace store {

namespace {

quint64 ownCommits = 0;

// The connection kept open to read the data version of one file (reopened when another file
// lies at the path, as after a restore).
struct Watch {
  QString path;
  quint64 device = 0, inode = 0;
  sqlite3* db = nullptr;

  ~Watch() { close(); }
  void close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }
  bool open(const QString& p, quint64 dev, quint64 ino) {
    close();
    path = p;
    device = dev;
    inode = ino;
    // Opened for reading and writing but never creating: a reader cannot take back a write that
    // a copy left cut off, and reading the version may need that.
    if (sqlite3_open_v2(QFile::encodeName(p).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      close();
      return false;
    }
    sqlite3_busy_timeout(db, 2000);
    return true;
  }
  // SQLite's data version of the file, -1 when it cannot be read.
  qint64 version() const {
    if (!db) return -1;
    sqlite3_stmt* stmt = nullptr;
    qint64 v = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      v = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return v;
  }
};

DataVersion unreadable(DataVersion v) {
  static quint64 counter = 0;
  v.unreadable = ++counter;
  return v;
}

}  // namespace

void noteOwnCommit() { ++ownCommits; }

DataVersion dataVersion() {
  static Watch watch;
  DataVersion v;
  v.path = dataFilePath();
  v.ownCommits = ownCommits;
  struct stat st {};
  if (::stat(QFile::encodeName(v.path).constData(), &st) != 0) return unreadable(v);
  v.device = quint64(st.st_dev);
  v.inode = quint64(st.st_ino);
  v.size = qint64(st.st_size);
  v.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  if (!watch.db || watch.path != v.path || watch.device != v.device || watch.inode != v.inode)
    if (!watch.open(v.path, v.device, v.inode)) return unreadable(v);
  v.sqliteVersion = watch.version();
  if (v.sqliteVersion < 0) return unreadable(v);
  return v;
}

}  // namespace store

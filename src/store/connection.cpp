#include "store/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUrl>
#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/folder.h"
#include "store/sealed.h"
#include "store/sqlite_handles.h"
#include "store/waiting.h"

namespace store {

struct Connection::Impl {
  QString name;
  QString path;
  File file = File::Data;
  int txDepth = 0;
  bool txFailed = false;
  bool unsealedWrites = false;  // users file: writes not yet sealed into the file
  int usersLock = -1;           // users file: the locked file, while a write is under way

  ~Impl() {
    releaseUsers();
    {
      QSqlDatabase db = QSqlDatabase::database(name, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
  }

  sqlite3* handle() const {
    const QVariant v = QSqlDatabase::database(name, false).driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
  }

  // Writes the in-memory users image back into the sealed file.
  bool sealUsers() {
    sqlite3* h = handle();
    if (!h) return false;
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(h, "main", &size, 0);
    if (!bytes) return false;
    const QByteArray image(reinterpret_cast<const char*>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    const QByteArray sealedFile = sealed::seal(image, QString::fromLatin1(sealed::kUsersPassword));
    if (sealedFile.isEmpty()) return false;
    if (!sealed::writeFileAtomically(path, sealedFile)) return false;
    unsealedWrites = false;
    return true;
  }

  // Loads the users image into the in-memory database, replacing what it held.
  bool loadUsers(const QByteArray& sealedFile) {
    const auto image = sealed::unseal(sealedFile, QString::fromLatin1(sealed::kUsersPassword));
    if (!image || image->isEmpty()) return false;
    sqlite3* h = handle();
    if (!h) return false;
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(image->size())));
    if (!buffer) return false;
    std::memcpy(buffer, image->constData(), size_t(image->size()));
    return sqlite3_deserialize(h, "main", buffer, image->size(), image->size(),
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) == SQLITE_OK;
  }

  // Copies of the program write the users file one at a time: a write takes an exclusive lock on
  // the file in place and reads it again under the lock, so it changes what the last writer left.
  // A writer replaces the file, so a lock taken on a file that has since been replaced is let go
  // and taken on the new one.
  bool lockAndReloadUsers() {
    const QByteArray p = QFile::encodeName(path);
    const bool locked = waitFor([&] {
      const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return Attempt::Failed;
      struct stat held {}, current {};
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::stat(p.constData(), &current) == 0 &&
          held.st_ino == current.st_ino && held.st_dev == current.st_dev) {
        usersLock = fd;
        return Attempt::Done;
      }
      ::close(fd);
      return Attempt::Busy;
    });
    if (!locked) return false;
    QFile f;
    if (!f.open(usersLock, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !loadUsers(f.readAll())) {
      releaseUsers();
      return false;
    }
    return true;
  }

  void releaseUsers() {
    if (usersLock < 0) return;
    ::close(usersLock);
    usersLock = -1;
  }

  // The start of an operation that writes: the users file is locked and read again first.
  bool begin() {
    if (file == File::Users && !lockAndReloadUsers()) return false;
    WaitScope waitScope;
    QSqlQuery q(QSqlDatabase::database(name, false));
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
      releaseUsers();
      return false;
    }
    txFailed = false;
    unsealedWrites = false;
    return true;
  }

  // The end of the outermost transaction: every write of it made final, or none.
  bool finish(bool commit) {
    WaitScope waitScope;
    const QSqlDatabase db = QSqlDatabase::database(name, false);
    bool ok = commit && !txFailed && QSqlQuery(db).exec(QStringLiteral("COMMIT"));
    if (!ok)
      QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    else if (file == File::Users && unsealedWrites)
      ok = sealUsers();
    unsealedWrites = false;
    releaseUsers();
    return ok;
  }
};

namespace {

QHash<QString, std::weak_ptr<Connection::Impl>>& openConnections() {
  static QHash<QString, std::weak_ptr<Connection::Impl>> map;
  return map;
}

QString nextConnectionName() {
  static quint64 counter = 0;
  return QStringLiteral("shop-store-%1").arg(++counter);
}

bool applicationIdIs(const QSqlDatabase& db, int expected) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA application_id")) || !q.next()) return false;
  return q.value(0).toInt() == expected;
}

// The texts of a statement's first column; empty when it fails.
QStringList firstColumn(const QSqlDatabase& db, const QString& sql) {
  QStringList out;
  QSqlQuery q(db);
  if (q.exec(sql))
    while (q.next()) out << q.value(0).toString();
  return out;
}

// A data file made before an index of ours was added gets it: every index of the tables' own
// lists that the file lacks is made, in one transaction, over the tables and columns the file
// has (a table or column the file lacks is never made, and no row is changed). A file that
// cannot be written now -- read-only, or another program writing it -- is used as it is, without
// waiting.
void addMissingIndexes(const QSqlDatabase& db, sqlite3* handle) {
  QSet<QString> present;
  for (const QString& n : firstColumn(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")))
    present.insert(n.toLower());
  QStringList missing;
  for (const Table& t : tables(File::Data)) {
    QSet<QString> columns;
    for (const QString& c : firstColumn(db, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t.name)))
      columns.insert(c.toLower());
    const QStringList ddl = t.indexDdl();
    for (qsizetype i = 0; i < t.indexes.size(); ++i) {
      if (present.contains(t.indexName(t.indexes[i]).toLower())) continue;
      bool hasColumns = true;
      for (const QString& c : Table::indexColumns(t.indexes[i])) hasColumns = hasColumns && columns.contains(c.toLower());
      if (hasColumns) missing << ddl[i];
    }
  }
  if (missing.isEmpty() || !handle) return;
  // Another writer is not waited for; readers finishing their reads are, as by every write.
  QSqlQuery q(db);
  sqlite3_busy_timeout(handle, 0);
  const bool begun = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
  waitWhenBusy(handle);   // back to the usual wait for every later statement
  if (!begun) return;
  bool ok = true;
  for (const QString& ddl : missing) ok = ok && q.exec(ddl);
  if (!ok || !q.exec(QStringLiteral("COMMIT"))) q.exec(QStringLiteral("ROLLBACK"));
}

// Whether this is the first opening in this run of the data file at path. A file put in its place
// (a restore) is another file.
bool firstOpening(const QString& path) {
  static QSet<QString> opened;
  QString key = path;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) == 0) key += QStringLiteral("\n%1:%2").arg(st.st_dev).arg(st.st_ino);
  if (opened.contains(key)) return false;
  opened.insert(key);
  return true;
}

std::shared_ptr<Connection::Impl> openData(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() == 0) return nullptr;
  WaitScope waitScope;  // the checks below may wait for another copy's lock
  auto impl = std::make_shared<Connection::Impl>();
  impl->name = nextConnectionName();
  impl->path = path;
  impl->file = File::Data;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->name);
  // mode=rw: opening never creates the file.
  db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                     QStringLiteral("?mode=rw"));
  db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
  if (!db.open()) return nullptr;
  waitWhenBusy(impl->handle());
  if (!applicationIdIs(db, kDataApplicationId)) return nullptr;
  QSqlQuery q(db);
  // The files may sit in a shared folder: a rollback journal, every commit synced to disk.
  q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
  q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
  if (sqlite3* h = impl->handle()) addSqlFunctionsTo(h);
  if (firstOpening(info.absoluteFilePath())) addMissingIndexes(db, impl->handle());
  return impl;
}

std::shared_ptr<Connection::Impl> openUsers(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return nullptr;
  auto impl = std::make_shared<Connection::Impl>();
  impl->name = nextConnectionName();
  impl->path = path;
  impl->file = File::Users;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->name);
  db.setDatabaseName(QStringLiteral(":memory:"));
  if (!db.open() || !impl->loadUsers(f.readAll())) return nullptr;
  if (!applicationIdIs(db, kUsersApplicationId)) return nullptr;
  return impl;
}

}  // namespace

Connection Connection::open(File file) {
  const QString path = file == File::Data ? dataFilePath() : usersFilePath();
  auto& map = openConnections();
  if (auto existing = map.value(path).lock()) {
    Connection c;
    c.d_ = existing;
    return c;
  }
  Connection c;
  c.d_ = file == File::Data ? openData(path) : openUsers(path);
  if (c.d_) map.insert(path, c.d_);
  return c;
}

void forEachOpenDataHandle(const std::function<void(sqlite3*)>& f) {
  for (const auto& weak : openConnections()) {
    const auto impl = weak.lock();
    if (!impl || impl->file != File::Data) continue;
    if (sqlite3* h = impl->handle()) f(h);
  }
}

bool Connection::inWriteTransaction() const { return d_ && d_->txDepth > 0; }

File Connection::file() const { return d_ ? d_->file : File::Data; }

sqlite3* Connection::handle() const { return d_ ? d_->handle() : nullptr; }

QSqlDatabase Connection::database() const {
  return d_ ? QSqlDatabase::database(d_->name, false) : QSqlDatabase();
}

bool Connection::run(QSqlQuery& query, const QString& sql, const QVariantList& params, bool writes) {
  if (!d_) return false;
  if (writes && d_->file == File::Users && d_->txDepth == 0) {
    // A single write to the users file is an operation of its own: locked, read again, sealed.
    Transaction tx(*this);
    return tx.isOpen() && run(query, sql, params, writes) && tx.commit();
  }
  WaitScope waitScope;
  query = QSqlQuery(database());
  query.setForwardOnly(true);
  if (!query.prepare(sql)) return false;
  for (const QVariant& p : params) query.addBindValue(p);
  if (!query.exec()) {
    if (d_->txDepth > 0 && writes) d_->txFailed = true;
    return false;
  }
  if (writes) d_->unsealedWrites = true;
  return true;
}

Transaction::Transaction(File file) : Transaction(Connection::open(file)) {}

Transaction::Transaction(const Connection& conn) : conn_(conn) {
  if (!conn_.isOpen()) return;
  auto& d = *conn_.d_;
  if (d.txDepth == 0 && !d.begin()) return;
  ++d.txDepth;
  open_ = true;
}

bool Transaction::commit() {
  if (!open_ || done_) return false;
  done_ = true;
  auto& d = *conn_.d_;
  --d.txDepth;
  if (d.txDepth > 0) return !d.txFailed;
  return d.finish(true);
}

Transaction::~Transaction() {
  if (!open_ || done_) return;
  auto& d = *conn_.d_;
  --d.txDepth;
  d.txFailed = true;
  if (d.txDepth == 0) d.finish(false);
}

Reading::Reading() : conn_(Connection::open(File::Data)) {
  if (!conn_.isOpen()) return;
  if (conn_.d_->txDepth > 0) {
    held_ = true;  // a transaction's reads see one state already
    return;
  }
  WaitScope waitScope;
  QSqlQuery q(conn_.database());
  begun_ = q.exec(QStringLiteral("BEGIN"));
  // A deferred transaction takes the shared lock with its first read: taken now, so that every
  // read from here on, the change counter's too, is of the state it holds.
  held_ = begun_ && q.exec(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"));
}

Reading::~Reading() {
  if (!begun_) return;
  WaitScope waitScope;
  QSqlQuery(conn_.database()).exec(QStringLiteral("COMMIT"));
}

std::optional<quint32> changeCounter() {
  const Connection c = Connection::open(File::Data);
  sqlite3* h = c.handle();
  if (!h) return std::nullopt;
  QSqlQuery mode(c.database());
  if (!mode.exec(QStringLiteral("PRAGMA journal_mode")) || !mode.next() ||
      mode.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
    return std::nullopt;
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
    return std::nullopt;
  unsigned char bytes[4] = {};
  if (f->pMethods->xRead(f, bytes, 4, 24) != SQLITE_OK) return std::nullopt;  // big-endian at offset 24
  return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

}  // namespace store

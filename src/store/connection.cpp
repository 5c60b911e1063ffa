#include "store/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

#include "store/folder.h"
#include "store/sealed.h"

namespace store {

struct Connection::Impl {
  QString name;
  QString path;
  File file = File::Data;
  int txDepth = 0;
  bool txFailed = false;
  bool unsealedWrites = false;  // users file: writes not yet sealed into the file

  ~Impl() {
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

  // After a write outside a transaction the users file is sealed at once.
  bool afterWrite() {
    if (file != File::Users) return true;
    unsealedWrites = true;
    if (txDepth > 0) return true;
    return sealUsers();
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

std::shared_ptr<Connection::Impl> openData(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() == 0) return nullptr;
  auto impl = std::make_shared<Connection::Impl>();
  impl->name = nextConnectionName();
  impl->path = path;
  impl->file = File::Data;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->name);
  // mode=rw: opening never creates the file.
  db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                     QStringLiteral("?mode=rw"));
  db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
  if (!db.open() || !applicationIdIs(db, kDataApplicationId)) return nullptr;
  QSqlQuery q(db);
  // The files may sit in a shared folder: a rollback journal, every commit synced to disk.
  q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
  q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
  return impl;
}

std::shared_ptr<Connection::Impl> openUsers(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return nullptr;
  const auto image = sealed::unseal(f.readAll(), QString::fromLatin1(sealed::kUsersPassword));
  if (!image || image->isEmpty()) return nullptr;
  auto impl = std::make_shared<Connection::Impl>();
  impl->name = nextConnectionName();
  impl->path = path;
  impl->file = File::Users;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->name);
  db.setDatabaseName(QStringLiteral(":memory:"));
  if (!db.open()) return nullptr;
  sqlite3* h = impl->handle();
  if (!h) return nullptr;
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(image->size())));
  if (!buffer) return nullptr;
  std::memcpy(buffer, image->constData(), size_t(image->size()));
  if (sqlite3_deserialize(h, "main", buffer, image->size(), image->size(),
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
    return nullptr;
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

File Connection::file() const { return d_ ? d_->file : File::Data; }

sqlite3* Connection::handle() const { return d_ ? d_->handle() : nullptr; }

QSqlDatabase Connection::database() const {
  return d_ ? QSqlDatabase::database(d_->name, false) : QSqlDatabase();
}

bool Connection::run(QSqlQuery& query, const QString& sql, const QVariantList& params, bool writes) {
  if (!d_) return false;
  query = QSqlQuery(database());
  query.setForwardOnly(true);
  if (!query.prepare(sql)) return false;
  for (const QVariant& p : params) query.addBindValue(p);
  if (!query.exec()) {
    if (d_->txDepth > 0 && writes) d_->txFailed = true;
    return false;
  }
  if (writes && !d_->afterWrite()) return false;
  return true;
}

Transaction::Transaction(File file) : conn_(Connection::open(file)) {
  if (!conn_.isOpen()) return;
  auto& d = *conn_.d_;
  if (d.txDepth == 0) {
    QSqlQuery q(conn_.database());
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return;
    d.txFailed = false;
  }
  ++d.txDepth;
  open_ = true;
}

bool Transaction::commit() {
  if (!open_ || done_) return false;
  done_ = true;
  auto& d = *conn_.d_;
  --d.txDepth;
  if (d.txDepth > 0) return !d.txFailed;
  QSqlQuery q(conn_.database());
  if (d.txFailed || !q.exec(QStringLiteral("COMMIT"))) {
    QSqlQuery(conn_.database()).exec(QStringLiteral("ROLLBACK"));
    d.unsealedWrites = false;
    return false;
  }
  if (d.file == File::Users && d.unsealedWrites && !d.sealUsers()) return false;
  return true;
}

Transaction::~Transaction() {
  if (!open_ || done_) return;
  auto& d = *conn_.d_;
  --d.txDepth;
  d.txFailed = true;
  if (d.txDepth == 0) {
    QSqlQuery(conn_.database()).exec(QStringLiteral("ROLLBACK"));
    d.unsealedWrites = false;
  }
}

}  // namespace store

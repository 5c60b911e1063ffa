/*
 * Builds new data and users files from the schema's tables and the rows in the bundled
 * delivered.json resource. Both go through withDatabase, which opens a named Qt SQLite connection,
 * runs the work and then closes and removes it; fillSchema stamps the application id and then
 * creates tables, indexes and rows in one transaction. The data file is written straight at its
 * path, while the users file is built in memory, serialized, sealed and written in one step.
 * Neither makes a file where something already exists.
 */
#include "store/maker.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "base/resources.h"
#include "store/schema.h"
#include "store/sealed.h"

namespace store {

namespace {

// Gives the object under fileName, which maps each table name to an array of row objects; a
// resource that cannot be opened or a missing key gives an empty object, so no rows are inserted.
QJsonObject deliveredRows(const QString& fileName) {
  base::loadResources();
  QFile f(QStringLiteral(":/schema/delivered.json"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).object().value(fileName).toObject();
}

// Creates every table of the file with its delivered rows on an open database.
bool fillSchema(QSqlDatabase& db, File file, int applicationId, bool withRows) {
  QSqlQuery q(db);
  // The id is set before the transaction begins; it is the stamp the data-file check looks for.
  if (!q.exec(QStringLiteral("PRAGMA application_id = %1").arg(applicationId))) return false;
  if (!db.transaction()) return false;
  for (const Table& t : tables(file)) {
    if (!q.exec(t.ddl())) return false;
    for (const QString& ix : t.indexDdl())
      if (!q.exec(ix)) return false;
  }
  if (withRows) {
    const QJsonObject rows = deliveredRows(file == File::Data ? QStringLiteral("data.mdb") : QStringLiteral("l.mdb"));
    for (auto it = rows.begin(); it != rows.end(); ++it) {
      for (const QJsonValue& rowValue : it.value().toArray()) {
        const QJsonObject row = rowValue.toObject();
        QStringList names, marks;
        for (auto f = row.begin(); f != row.end(); ++f) {
          // Column names come from the JSON keys and are double-quoted; the table name from
          // it.key() goes in as it stands.
          names << QStringLiteral("\"%1\"").arg(f.key());
          marks << QStringLiteral("?");
        }
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(it.key(), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        // Values are bound in the same key order as the names above, since both loops walk the
        // same object.
        for (auto f = row.begin(); f != row.end(); ++f) q.addBindValue(f.value().toVariant());
        if (!q.exec()) return false;
      }
    }
  }
  return db.commit();
}

bool withDatabase(const QString& name, const QString& path, const std::function<bool(QSqlDatabase&)>& work) {
  bool ok = false;
  {
    // db must be out of scope before removeDatabase, or Qt reports the connection as still in use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    ok = db.open() && work(db);
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

}  // namespace

bool createDataFile(const QString& path, bool withDeliveredRows) {
  if (QFileInfo::exists(path)) return false;
  const bool ok = withDatabase(QStringLiteral("shop-maker-data"), path, [&](QSqlDatabase& db) {
    // A journal deleted at each commit leaves no journal beside the finished file.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    return fillSchema(db, File::Data, kDataApplicationId, withDeliveredRows);
  });
  // A half-made file is removed, so a later call is not refused by the existence check.
  if (!ok) QFile::remove(path);
  return ok;
}

bool createUsersFile(const QString& path, bool withDeliveredRows) {
  if (QFileInfo::exists(path)) return false;
  QByteArray image;
  // Built in memory, so nothing unsealed reaches the disk.
  const bool ok = withDatabase(QStringLiteral("shop-maker-users"), QStringLiteral(":memory:"), [&](QSqlDatabase& db) {
    if (!fillSchema(db, File::Users, kUsersApplicationId, withDeliveredRows)) return false;
    const QVariant v = db.driver()->handle();
    // The Qt SQLite driver's handle variant holds the sqlite3 pointer.
    sqlite3* h = *static_cast<sqlite3* const*>(v.data());
    sqlite3_int64 size = 0;
    // With flags 0 SQLite returns its own copy of the image, which must be freed with sqlite3_free
    // once copied.
    unsigned char* bytes = sqlite3_serialize(h, "main", &size, 0);
    if (!bytes) return false;
    image = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    return true;
  });
  if (!ok) return false;
  return sealed::writeFileAtomically(path, sealed::seal(image, QString::fromLatin1(sealed::kUsersPassword)));
}

}  // namespace store

#pragma once
// Shared set-up of the benchmarks: a program folder with a fresh data file, filled in one
// transaction without syncing (the benchmarks time reading, not loading).
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include "store/folder.h"
#include "store/maker.h"

namespace bench {

// Makes a program folder with a fresh data.mdb, sets it as the program folder, and runs fill
// once with the SQL statement prepared on a connection to that file.
inline void prepareDataFile(const QString& insertSql, const std::function<void(QSqlQuery&)>& fill) {
  static QTemporaryDir dir;
  store::setProgramFolder(dir.path());
  const QString path = dir.filePath(QStringLiteral("data.mdb"));
  store::createDataFile(path);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.transaction();
    QSqlQuery q(db);
    q.prepare(insertSql);
    fill(q);
    q = QSqlQuery();
    db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
}

}  // namespace bench

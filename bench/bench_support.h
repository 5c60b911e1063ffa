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

// Makes a program folder with a fresh data.mdb, sets it as the program folder, and runs fill
// once on a connection to that file, in one transaction without syncing; for data sets that fill
// several tables.
inline void prepareDataFileWith(const std::function<void(QSqlDatabase&)>& fill) {
  static QTemporaryDir dir;
  store::setProgramFolder(dir.path());
  const QString path = dir.filePath(QStringLiteral("data.mdb"));
  store::createDataFile(path);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill-with"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.transaction();
    fill(db);
    db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench-fill-with"));
}

// The person names of fillMixedLedger: "شخص 0", "شخص 1", ...
inline QString mixedLedgerPerson(int i) { return QStringLiteral("شخص %1").arg(i); }

// A ledger of every kind of row over `persons` persons (also stored in t1): the first
// `firstPersonRows` rows belong to person 0, the rest go round the others. Kinds follow each
// other 1..6 with the sign each kind has (purchase rows name their party as seller); every
// 25th sales row is an invoice's cash discount (off 1, ba below 0).
inline void fillMixedLedger(QSqlDatabase& db, int rows, int persons, int firstPersonRows) {
  QSqlQuery p(db);
  p.prepare(QStringLiteral("INSERT INTO t1 (co, pn) VALUES (?, ?)"));
  for (int i = 0; i < persons; ++i) {
    p.addBindValue(i + 1);
    p.addBindValue(mixedLedgerPerson(i));
    p.exec();
  }
  QSqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO t5 (fn, pn, qu, ba, ra, da, bn, sn, khph, off, tax) VALUES (?,?,?,?,?,?,?,?,?,?,0)"));
  for (int i = 0; i < rows; ++i) {
    const int kind = 1 + i % 6;
    const int person = i < firstPersonRows ? 0 : 1 + (i - firstPersonRows) % (persons - 1);
    const QString name = mixedLedgerPerson(person);
    const double amount = 1000.0 * (1 + i % 97);
    const bool discount = kind == 2 && i % 25 == 1;
    const double ra = discount || kind == 3 || kind == 4 ? -amount : amount;
    q.addBindValue(QString::number(i / 6 + 1));
    q.addBindValue(kind <= 2 && !discount ? QStringLiteral("کالا %1").arg(i % 5000) : QString());
    q.addBindValue(kind <= 2 ? 1.0 : 0.0);
    q.addBindValue(discount ? -amount : 0.0);
    q.addBindValue(ra);
    q.addBindValue(QStringLiteral("1403/%1/%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
    q.addBindValue(kind == 1 ? QString() : name);
    q.addBindValue(kind == 1 ? name : QString());
    q.addBindValue(kind);
    q.addBindValue(discount ? 1 : 0);
    q.exec();
  }
}

}  // namespace bench

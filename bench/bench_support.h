#pragma once
// Shared set-up of the benchmarks: a program folder with a fresh data file, filled in one
// transaction without syncing (the benchmarks time reading, not loading), and the generators of
// the large tables they read.
#include <QList>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include "store/folder.h"
#include "store/maker.h"

namespace bench {

// One table's rows: the INSERT statement, and the function that binds and runs it per row.
struct Fill {
  QString insertSql;
  std::function<void(QSqlQuery&)> rows;
};

// Makes a fresh data.mdb in folder and runs each fill once, with its statement prepared on a
// connection to that file.
inline void makeDataFile(const QString& folder, const QList<Fill>& fills) {
  const QString path = folder + QStringLiteral("/data.mdb");
  store::createDataFile(path);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.transaction();
    for (const Fill& f : fills) {
      QSqlQuery q(db);
      q.prepare(f.insertSql);
      f.rows(q);
    }
    db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
}

// Makes a program folder with a fresh data.mdb holding the fill's rows, and sets it as the
// program folder.
inline void prepareDataFile(const Fill& fill) {
  static QTemporaryDir dir;
  store::setProgramFolder(dir.path());
  makeDataFile(dir.path(), {fill});
}

inline QString goodsName(int i) { return QStringLiteral("کالا") + QLatin1Char(' ') + QString::number(i); }
inline QString personName(int i) { return QStringLiteral("شخص %1").arg(i); }

// Goods with codes 1..count, stored in a shuffled order so that a sort by code has work to do.
inline Fill goods(int count) {
  return {QStringLiteral("INSERT INTO t3 (co,pn,unitn,perunitn,pr,sr) VALUES (?,?,?,1,1000,1200)"),
          [count](QSqlQuery& q) {
            for (int i = 0; i < count; ++i) {
              const int code = int((qint64(i) * 7919) % count) + 1;  // a permutation of 1..count while count is no multiple of 7919
              q.addBindValue(code);
              q.addBindValue(goodsName(code));
              q.addBindValue(QStringLiteral("عدد"));
              q.exec();
            }
          }};
}

// A ledger of `rows` movement rows, invoices of ten lines each over `goodsCount` goods and
// `persons` persons: two sales to one purchase.
inline Fill ledger(int rows, int goodsCount, int persons) {
  return {QStringLiteral("INSERT INTO t5 (fn,pn,qu,m,mo,ba,ra,da,bn,sn,khph,off,tax) "
                         "VALUES (?,?,?,?,?,?,?,?,?,?,?,0,0)"),
          [=](QSqlQuery& q) {
            QRandomGenerator rng(42);
            for (int i = 0; i < rows; ++i) {
              const int invoice = i / 10 + 1;
              const bool sale = invoice % 3 != 0;
              const QString party = personName(invoice % persons);
              const double qty = 1 + rng.bounded(20);
              const double price = 1000 * (1 + rng.bounded(100));
              q.addBindValue(QString::number(invoice));
              q.addBindValue(goodsName(int(rng.bounded(goodsCount))));
              q.addBindValue(sale ? -qty : qty);
              q.addBindValue(price);
              q.addBindValue(qty * price);
              q.addBindValue(0.0);
              q.addBindValue(sale ? qty * price : -qty * price);
              q.addBindValue(QStringLiteral("1403/%1/%2")
                                 .arg(1 + invoice % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + invoice % 28, 2, 10, QLatin1Char('0')));
              q.addBindValue(sale ? party : QString());
              q.addBindValue(sale ? QString() : party);
              q.addBindValue(sale ? 2 : 1);
              q.exec();
            }
          }};
}

}  // namespace bench

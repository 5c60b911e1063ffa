#pragma once
// Shared set-up of the benchmarks: a program folder with a fresh data file, filled in one
// transaction without syncing (the benchmarks time reading, not loading).
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

#include "session/date_service.h"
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

// A shop of ten years (1394/01/01 to 1403/12/29) in a program folder of its own, made once per
// process and set as the program folder: 5,000 goods (t3, "کالا i"), 2,000 persons (t1,
// "شخص i"), 20 marketers (t19), 20,000 expenses (t18) and 1,000,000 ledger rows (t5) in date
// order: sales invoices of 1 to 10 goods lines with their discount and tax rows (about 56% of
// the rows are sales goods lines), purchase invoices, and receipts, payments and opening
// balances. Sales and purchases are numbered separately from 1. Today is fixed to 1403/10/01.
struct ShopLedger {
  static constexpr int kRows = 1'000'000;
  static constexpr int kGoods = 5'000;
  static constexpr int kPersons = 2'000;
  static constexpr int kMarketers = 20;
  static constexpr int kExpenses = 20'000;
  static QString goodsName(int i) { return QStringLiteral("کالا %1").arg(i); }
  static QString personName(int i) { return QStringLiteral("شخص %1").arg(i); }
  static QString marketerName(int i) { return QStringLiteral("بازارياب %1").arg(i); }
  int salesInvoices = 0;     // numbered 1..salesInvoices
  int salesGoodsLines = 0;
};

inline const ShopLedger& prepareShopLedger() {
  static ShopLedger ledger;
  static bool done = false;
  if (done) return ledger;
  done = true;
  static QTemporaryDir dir;
  store::setProgramFolder(dir.path());
  session::DateService::setFixedToday(QStringLiteral("1403/10/01"));
  const QString path = dir.filePath(QStringLiteral("data.mdb"));
  store::createDataFile(path);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-ledger"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (?, ?, 'عدد', 1, 1000, 1200)"));
    for (int i = 0; i < ShopLedger::kGoods; ++i) {
      q.addBindValue(i + 1);
      q.addBindValue(ShopLedger::goodsName(i));
      q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO t1 (co, pn) VALUES (?, ?)"));
    for (int i = 0; i < ShopLedger::kPersons; ++i) {
      q.addBindValue(i + 1);
      q.addBindValue(ShopLedger::personName(i));
      q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (?, ?)"));
    for (int i = 0; i < ShopLedger::kMarketers; ++i) {
      q.addBindValue(i + 1);
      q.addBindValue(ShopLedger::marketerName(i));
      q.exec();
    }
    const QDate first = *session::DateService::toDate(QStringLiteral("1394/01/01"));
    const qint64 days = first.daysTo(*session::DateService::toDate(QStringLiteral("1403/12/29"))) + 1;
    QRandomGenerator rng(42);
    q.prepare(QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES (?, 'شرح', ?, ?)"));
    for (int i = 0; i < ShopLedger::kExpenses; ++i) {
      q.addBindValue(QStringLiteral("هزينه %1").arg(i % 12));
      q.addBindValue(session::DateService::toText(first.addDays(i * days / ShopLedger::kExpenses)));
      q.addBindValue(1000 * (1 + rng.bounded(500)));
      q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, rkh, bazaryab, da, bn, sn, khph, off, tax) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    auto row = [&q](const QVariantList& values) {
      for (const QVariant& v : values) q.addBindValue(v);
      q.exec();
    };
    const QVariant none;
    int rows = 0, purchases = 0;
    while (rows < ShopLedger::kRows) {
      const QString da = session::DateService::toText(first.addDays(qint64(rows) * days / ShopLedger::kRows));
      const QString party = ShopLedger::personName(rng.bounded(ShopLedger::kPersons));
      const int pick = rng.bounded(100);
      if (pick < 55) {  // a sales invoice
        const QString fn = QString::number(++ledger.salesInvoices);
        const QString marketer = rng.bounded(3) == 0 ? QString() : ShopLedger::marketerName(rng.bounded(ShopLedger::kMarketers));
        const int lines = 1 + rng.bounded(10);
        double total = 0;
        for (int l = 0; l < lines; ++l) {
          const double qty = 1 + rng.bounded(20), price = 1000 * (1 + rng.bounded(100));
          total += qty * price;
          row({fn, ShopLedger::goodsName(rng.bounded(ShopLedger::kGoods)), -qty, price, qty * price, qty * price, 0.0,
               price * 0.8, marketer, da, party, none, 2, 0, 0});
        }
        ledger.salesGoodsLines += lines;
        rows += lines;
        if (rng.bounded(2) == 0) {
          row({fn, QStringLiteral("تخفيف"), 0.0, 0.0, -total / 20, 0.0, -total / 20, none, none, da, party, none, 2, 1, 0});
          ++rows;
        }
        if (rng.bounded(2) == 0) {
          row({fn, QStringLiteral("ماليات بر ارزش افزوده"), 0.0, 0.0, total * 0.09, 0.0, total * 0.09, none, none, da,
               party, none, 2, 0, 1});
          ++rows;
        }
      } else if (pick < 85) {  // a purchase invoice
        const QString fn = QString::number(++purchases);
        const int lines = 1 + rng.bounded(10);
        for (int l = 0; l < lines; ++l) {
          const double qty = 10 + rng.bounded(50), price = 800 * (1 + rng.bounded(100));
          row({fn, ShopLedger::goodsName(rng.bounded(ShopLedger::kGoods)), qty, price, qty * price, 0.0, -qty * price,
               none, none, da, none, party, 1, 0, 0});
        }
        rows += lines;
      } else {  // a receipt, payment or opening balance: the description in fn
        const int kind = 3 + rng.bounded(4);
        const double amount = 1000 * (1 + rng.bounded(1000));
        row({QStringLiteral("%1 بابت").arg(rng.bounded(1000)), none, none, none, none, 0.0,
             kind == 3 || kind == 4 ? -amount : amount, none, none, da, party, none, kind, 0, 0});
        ++rows;
      }
    }
    q = QSqlQuery();
    db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench-ledger"));
  return ledger;
}

}  // namespace bench

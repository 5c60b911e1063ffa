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

// --- a generated ledger ---

// The sizes of a generated shop: persons, goods, invoice headers and ledger rows.
struct LedgerSize {
  int movements = 1'000'000;     // t5 rows: sales and purchase lines, then cash rows
  int goods = 5'000;
  int persons = 2'000;
  int salesInvoices = 100'000;   // t6 headers, numbered 1..n
  int purchaseInvoices = 20'000; // t4 headers, numbered 1..n
  int extraGoods = 0;            // further goods without movements (for the look-ups)
};

inline QString personName(int i) { return QStringLiteral("شخص ") + QString::number(i); }
inline QString goodsName(int i) { return QStringLiteral("کالا ") + QString::number(i); }

// Fills a fresh data file with a shop of the given size. Of the movements, 84 % are lines of the
// sales invoices (each invoice's lines with its buyer, a discount and a tax row on every tenth),
// 12 % lines of the purchase invoices, the rest receipts, payments and opening balances; invoice
// lines are spread over the invoices in turn, so each invoice has its rows far apart in t5.
inline void prepareLedger(const LedgerSize& size = {}) {
  prepareDataFile(QStringLiteral("INSERT INTO t1 (co, pn, ad) VALUES (?, ?, ?)"), [&](QSqlQuery& q) {
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench-fill"));
    for (int i = 1; i <= size.persons; ++i) {
      q.addBindValue(i);
      q.addBindValue(personName(i));
      q.addBindValue(QStringLiteral("نشاني ") + QString::number(i));
      q.exec();
    }
    QSqlQuery goods(db);
    goods.prepare(QStringLiteral("INSERT INTO t3 (co, pn, unitn, perunitn, pr, sr) VALUES (?, ?, 'عدد', 12, 900, 1000)"));
    for (int i = 1; i <= size.goods + size.extraGoods; ++i) {
      goods.addBindValue(i);
      goods.addBindValue(goodsName(i));
      goods.exec();
    }
    QSqlQuery marketer(db);
    marketer.exec(QStringLiteral("INSERT INTO t19 (co, pn) VALUES (1, 'بازارياب 1')"));
    QSqlQuery headers(db);
    headers.prepare(QStringLiteral("INSERT INTO t6 (fn, da, bn, ad) VALUES (?, '1403/01/01', ?, '')"));
    for (int i = 1; i <= size.salesInvoices; ++i) {
      headers.addBindValue(i);
      headers.addBindValue(personName(1 + i % size.persons));
      headers.exec();
    }
    headers.prepare(QStringLiteral("INSERT INTO t4 (fn, da, sn, ad) VALUES (?, '1403/01/01', ?, '')"));
    for (int i = 1; i <= size.purchaseInvoices; ++i) {
      headers.addBindValue(i);
      headers.addBindValue(personName(1 + i % size.persons));
      headers.exec();
    }
    QSqlQuery rows(db);
    rows.prepare(QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, rkh, unitn, perunitn, da, bn, sn, ad, khph, off, tax) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'عدد', '12', '1403/01/01', ?, ?, '', ?, ?, ?)"));
    const int salesRows = size.movements * 84 / 100;
    const int purchaseRows = size.movements * 12 / 100;
    auto row = [&](const QVariant& fn, const QVariant& pn, double qu, double m, double mo, double ba, double ra,
                   const QVariant& bn, const QVariant& sn, int kind, int off, int tax) {
      for (const QVariant& v : {fn, pn, QVariant(qu), QVariant(m), QVariant(mo), QVariant(ba), QVariant(ra),
                                QVariant(m > 0 && kind == 2 ? 900.0 : 0.0), bn, sn, QVariant(kind), QVariant(off),
                                QVariant(tax)})
        rows.addBindValue(v);
      rows.exec();
    };
    for (int i = 0; i < purchaseRows; ++i) {
      const int invoice = 1 + i % size.purchaseInvoices;
      row(QString::number(invoice), goodsName(1 + i % size.goods), 120, 900, 108000, 108000, 0, QVariant(),
          personName(1 + invoice % size.persons), 1, 0, 0);
    }
    for (int i = 0; i < salesRows; ++i) {
      const int invoice = 1 + i % size.salesInvoices;
      const QString buyer = personName(1 + invoice % size.persons);
      if (invoice % 10 == 0 && i / size.salesInvoices == 7) {  // the last pass: discount and tax rows
        row(QString::number(invoice), QStringLiteral("تخفيف"), 0, 0, -100, -100, -100, buyer, QVariant(), 2, 1, 0);
        continue;
      }
      row(QString::number(invoice), goodsName(1 + i % size.goods), -2, 1000, 2000, 1500, 500, buyer, QVariant(), 2, 0, 0);
    }
    for (int i = salesRows + purchaseRows; i < size.movements; ++i)
      row(QStringLiteral("شرح"), QVariant(), 0, 0, 0, 0, (i % 2 ? 1 : -1) * 1000.0, personName(1 + i % size.persons),
          QVariant(), 3 + i % 4, 0, 0);
  });
}

}  // namespace bench

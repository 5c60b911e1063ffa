#pragma once
// Shared set-up of the benchmarks: a program folder with a fresh data file, filled in one
// transaction without syncing and synced once after (the benchmarks time reading, not loading),
// and the generators of the large tables they read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <QList>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include <unistd.h>

#include "session/date_service.h"
#include "store/connection.h"
#include "store/datacontrol.h"
#include "store/folder.h"
#include "store/maker.h"
#include "store/query.h"
#include "ui/action.h"
#include "ui/look.h"

namespace bench {

// One table's rows: the INSERT statement, and the function that binds and runs it per row.
struct Fill {
  QString insertSql;
  std::function<void(QSqlQuery&)> rows;
};

// A file is filled without syncing; its pages go to the disk before anything is timed, as a
// shop's file is there already, so a timed commit syncs its own write and not the whole fill.
inline void syncFile(const QString& path) {
  QFile file(path);
  if (file.open(QIODevice::ReadWrite)) ::fsync(file.handle());
}

// Makes a fresh data.mdb in folder and runs fill once on a connection to that file, in one
// transaction without syncing, then syncs the file.
inline void makeDataFileWith(const QString& folder, const std::function<void(QSqlDatabase&)>& fill) {
  const QString path = folder + QStringLiteral("/data.mdb");
  store::createDataFile(path);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    db.transaction();
    fill(db);
    db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
  syncFile(path);
}

// The same for fills of one table each, with each fill's statement prepared on that connection.
inline void makeDataFile(const QString& folder, const QList<Fill>& fills) {
  makeDataFileWith(folder, [&](QSqlDatabase& db) {
    for (const Fill& f : fills) {
      QSqlQuery q(db);
      q.prepare(f.insertSql);
      f.rows(q);
    }
  });
}

// Makes a program folder with a fresh data.mdb holding the fill's rows, and sets it as the
// program folder.
inline void prepareDataFile(const Fill& fill) {
  static QTemporaryDir dir;
  store::setProgramFolder(dir.path());
  makeDataFile(dir.path(), {fill});
}

// The same for one INSERT statement and the function that binds and runs it per row.
inline void prepareDataFile(const QString& insertSql, const std::function<void(QSqlQuery&)>& rows) {
  prepareDataFile(Fill{insertSql, rows});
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
  // The skew of a real shop: one goods item is on 2 % of the sales and purchase lines besides its
  // fair share, and one walk-in buyer takes 5 % of the sales invoices besides theirs.
  static constexpr int kTopItem = 0;
  static constexpr int kWalkIn = 0;
  static QString goodsName(int i) { return QStringLiteral("کالا %1").arg(i); }
  static QString personName(int i) { return QStringLiteral("شخص %1").arg(i); }
  static QString marketerName(int i) { return QStringLiteral("بازارياب %1").arg(i); }
  int salesInvoices = 0;     // numbered 1..salesInvoices, each with its t6 header
  int purchaseInvoices = 0;  // numbered 1..purchaseInvoices, each with its t4 header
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
    QSqlQuery headers6(db), headers4(db);
    headers6.prepare(QStringLiteral("INSERT INTO t6 (fn, da, bn, ad) VALUES (?, ?, ?, '')"));
    headers4.prepare(QStringLiteral("INSERT INTO t4 (fn, da, sn, ad) VALUES (?, ?, ?, '')"));
    const QVariant none;
    int rows = 0, purchases = 0;
    while (rows < ShopLedger::kRows) {
      const QString da = session::DateService::toText(first.addDays(qint64(rows) * days / ShopLedger::kRows));
      QString party = ShopLedger::personName(rng.bounded(ShopLedger::kPersons));
      const int pick = rng.bounded(100);
      auto lineGoods = [&rng] {
        return ShopLedger::goodsName(rng.bounded(50) == 0 ? ShopLedger::kTopItem : rng.bounded(ShopLedger::kGoods));
      };
      if (pick < 55) {  // a sales invoice
        const QString fn = QString::number(++ledger.salesInvoices);
        if (rng.bounded(20) == 0) party = ShopLedger::personName(ShopLedger::kWalkIn);
        headers6.addBindValue(ledger.salesInvoices);
        headers6.addBindValue(da);
        headers6.addBindValue(party);
        headers6.exec();
        const QString marketer = rng.bounded(3) == 0 ? QString() : ShopLedger::marketerName(rng.bounded(ShopLedger::kMarketers));
        const int lines = 1 + rng.bounded(10);
        double total = 0;
        for (int l = 0; l < lines; ++l) {
          const double qty = 1 + rng.bounded(20), price = 1000 * (1 + rng.bounded(100));
          total += qty * price;
          row({fn, lineGoods(), -qty, price, qty * price, qty * price, 0.0,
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
        headers4.addBindValue(purchases);
        headers4.addBindValue(da);
        headers4.addBindValue(party);
        headers4.exec();
        const int lines = 1 + rng.bounded(10);
        for (int l = 0; l < lines; ++l) {
          const double qty = 10 + rng.bounded(50), price = 800 * (1 + rng.bounded(100));
          row({fn, lineGoods(), qty, price, qty * price, 0.0, -qty * price,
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
    ledger.purchaseInvoices = purchases;
    q = QSqlQuery();
    headers6 = QSqlQuery();
    headers4 = QSqlQuery();
    db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench-ledger"));
  syncFile(path);
  return ledger;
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

// Makes a program folder with a fresh data.mdb, sets it as the program folder, and runs fill
// once on a connection to that file; for data sets that fill several tables.
inline void prepareDataFileWith(const std::function<void(QSqlDatabase&)>& fill) {
  static QTemporaryDir dir;
  store::setProgramFolder(dir.path());
  makeDataFileWith(dir.path(), fill);
}

// A ledger of every kind of row over `persons` persons named personName(0..persons - 1), also
// stored in t1: the first `firstPersonRows` rows belong to person 0, the rest go round the
// others. Kinds follow each other 1..6 with the sign each kind has (purchase rows name their
// party as seller); every 25th sales row is an invoice's cash discount (off 1, ba below 0).
inline void fillMixedLedger(QSqlDatabase& db, int rows, int persons, int firstPersonRows) {
  QSqlQuery p(db);
  p.prepare(QStringLiteral("INSERT INTO t1 (co, pn) VALUES (?, ?)"));
  for (int i = 0; i < persons; ++i) {
    p.addBindValue(i + 1);
    p.addBindValue(personName(i));
    p.exec();
  }
  QSqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO t5 (fn, pn, qu, ba, ra, da, bn, sn, khph, off, tax) VALUES (?,?,?,?,?,?,?,?,?,?,0)"));
  for (int i = 0; i < rows; ++i) {
    const int kind = 1 + i % 6;
    const int person = i < firstPersonRows ? 0 : 1 + (i - firstPersonRows) % (persons - 1);
    const QString name = personName(person);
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

// The window W made and shown once per process, after prepare().
template <typename W, typename Prepare>
W& shownWindow(Prepare prepare) {
  static W* w = [&] {
    prepare();
    auto* f = new W;
    f->show();
    QApplication::processEvents();
    return f;
  }();
  return *w;
}

// The whole-table way: a data control reads every row of the table.
inline void wholeTable(benchmark::State& state, const char* table) {
  for (auto _ : state) {
    store::DataControl data(store::File::Data, QString::fromLatin1(table));
    data.refresh();
    benchmark::DoNotOptimize(data.recordCount());
  }
}

// The commit of a one-field write: what the file's sync alone costs.
inline void commitOnly(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    store::Transaction tx(store::File::Data);
    store::exec(store::File::Data, QStringLiteral("UPDATE t9 SET tel = ?"), {n++});
    tx.commit();
  }
}

// What a user waits for after a key or a click: every event the action posted is handled and the
// window is painted again (a repaint is asked for and its paint event awaited), so the time
// counted includes the layout and painting the action caused, not the handler alone.
inline void untilPainted(QWidget* window) {
  struct PaintSeen : QObject {
    bool seen = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) seen = true;
      return false;
    }
  } filter;
  QApplication::processEvents();
  window->installEventFilter(&filter);
  window->update();
  for (int i = 0; i < 100 && !filter.seen; ++i) QApplication::processEvents();
  window->removeEventFilter(&filter);
}

// Runs the benchmarks of a bench without windows.
inline int run(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Runs the benchmarks of a window bench under an offscreen QApplication set up as the program's.
inline int runWithWindows(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ui::Application app(argc, argv);
  ui::setupApplication(app);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

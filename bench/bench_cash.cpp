// The cash windows over large tables: a ledger of 1,000,000 rows of every kind over 2,000
// persons (person 0 has 20,000 rows, the others about 500), and 100,000 owners' movements and
// expenses each. Times the store work of each handler -- a choice (balance and statement), a
// registration (balance, insert and commit, statement, balance), a deletion (guard, delete and
// commit, balance, statement) -- against reading and testing the whole table, and the whole
// choice on an offscreen window, grid fill included. The insert and commit alone is timed apart:
// it is the file's sync, not a read.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_support.h"
#include "cash/cash_rules.h"
#include "cash/expenses_window.h"
#include "cash/owner_movements_window.h"
#include "cash/receive_money_window.h"
#include "ledger/ledger_rules.h"
#include "store/connection.h"
#include "store/folder.h"
#include "store/query.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {

constexpr int kRows = 1'000'000;
constexpr int kPersons = 2'000;
constexpr int kFirstPersonRows = 20'000;
constexpr int kSideRows = 100'000;  // t17 and t18 each
constexpr int kOwners = 100;
constexpr int kFirstHeadRows = 10'000;

QString owner(int i) { return QStringLiteral("مالک %1").arg(i); }
// A person with about 500 rows (person 0 has the 20,000).
QString person(int i) { return bench::personName(1 + i % (kPersons - 1)); }

void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::setMessageHook([](const QString&, int, const QString&) { return ui::Answer::Ok; });
  bench::prepareDataFileWith([](QSqlDatabase& db) {
    bench::fillMixedLedger(db, kRows, kPersons, kFirstPersonRows);
    QSqlQuery o(db);
    o.prepare(QStringLiteral("INSERT INTO t16 (co, pn) VALUES (?, ?)"));
    for (int i = 0; i < kOwners; ++i) {
      o.addBindValue(i + 1);
      o.addBindValue(owner(i));
      o.exec();
    }
    QSqlQuery m(db);
    m.prepare(QStringLiteral("INSERT INTO t17 (bn, fn, da, khph, ra) VALUES (?, 'm', '1403/01/01', ?, ?)"));
    for (int i = 0; i < kSideRows; ++i) {
      m.addBindValue(owner(i % kOwners));
      m.addBindValue(i % 3 == 0 ? 1 : 0);
      m.addBindValue(i % 3 == 0 ? -500.0 : 1000.0);
      m.exec();
    }
    const QStringList heads = cash::expenseHeads();
    QSqlQuery e(db);
    e.prepare(QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES (?, 'e', '1403/01/01', ?)"));
    for (int i = 0; i < kSideRows; ++i) {
      e.addBindValue(i < kFirstHeadRows ? heads[0] : heads[1 + i % 11]);
      e.addBindValue(1000.0 + i % 50);
      e.exec();
    }
  });
}

// --- The whole-table walks the windows would make without the store's help ---

double scanPersonBalance(const QString& name) {
  double b = 0;
  store::Query q(store::File::Data, QStringLiteral("SELECT bn, sn, ba, ra FROM t5 ORDER BY id"));
  while (q.next())
    if ((q.value(0).toString() == name || q.value(1).toString() == name) && !q.value(2).isNull() &&
        q.value(2).toDouble() >= 0)
      b += q.value(3).toDouble();
  return b;
}

int scanPersonStatement(const QString& name) {
  int n = 0;
  store::Query q(store::File::Data, QStringLiteral("SELECT bn, sn, ba, ra, khph, id, da, fn FROM t5 ORDER BY id"));
  while (q.next()) {
    if (q.value(0).toString() != name && q.value(1).toString() != name) continue;
    const double ra = q.value(3).toDouble();
    const int k = q.value(4).toInt();
    const bool baOk = !q.value(2).isNull() && q.value(2).toDouble() >= 0;
    if ((ra != 0 && k == 2 && baOk) || (ra > 0 && (k == 5 || k == 6)) || (ra < 0 && (k == 3 || k == 4)) ||
        (ra != 0 && k == 1))
      ++n;
  }
  return n;
}

int scanOpeningStatement(const QString& name) {
  int n = 0;
  store::Query q(store::File::Data, QStringLiteral("SELECT bn, khph, id, da, fn, ra FROM t5 ORDER BY id"));
  while (q.next())
    if (q.value(0).toString() == name && (q.value(1).toInt() == 4 || q.value(1).toInt() == 5)) ++n;
  return n;
}

// Sum and rows of one name in t17 or t18, as two walks.
std::pair<double, int> scanSide(const QString& table, const QString& field, const QString& amount,
                                const QString& name) {
  double s = 0;
  int n = 0;
  for (int pass = 0; pass < 2; ++pass) {
    store::Query q(store::File::Data,
                   QStringLiteral("SELECT %1, %2, id, da FROM %3 ORDER BY id").arg(field, amount, table));
    while (q.next())
      if (q.value(0).toString() == name) pass == 0 ? void(s += q.value(1).toDouble()) : void(++n);
  }
  return {s, n};
}

// --- Receive money (Form17): choice, registration, deletion ---

// A receipt of 10 from name, as each registration writes it.
void receive(const QString& name) { cash::addReceipt({name, QStringLiteral("1403/05/10"), 10, QStringLiteral("bench")}); }

void BM_PersonChoice(benchmark::State& state) {
  prepare();
  int i = 0;
  for (auto _ : state) {
    const store::Connection handler = store::Connection::open(store::File::Data);
    const QString name = person(i++);
    benchmark::DoNotOptimize(ledger::balanceOf(name));
    benchmark::DoNotOptimize(cash::personStatement(name));
  }
}

void BM_PersonChoiceScan(benchmark::State& state) {
  prepare();
  int i = 0;
  for (auto _ : state) {
    const QString name = person(i++);
    benchmark::DoNotOptimize(scanPersonBalance(name));
    benchmark::DoNotOptimize(scanPersonStatement(name));
  }
}

void BM_ReceiptRegistration(benchmark::State& state) {
  prepare();
  int i = 0;
  for (auto _ : state) {
    const store::Connection handler = store::Connection::open(store::File::Data);
    const QString name = person(i++);
    benchmark::DoNotOptimize(ledger::balanceOf(name));
    receive(name);
    benchmark::DoNotOptimize(cash::personStatement(name));
    benchmark::DoNotOptimize(ledger::balanceOf(name));
  }
}

void BM_ReceiptRegistrationScan(benchmark::State& state) {
  prepare();
  int i = 0;
  for (auto _ : state) {
    const QString name = person(i++);
    benchmark::DoNotOptimize(scanPersonBalance(name));
    receive(name);
    benchmark::DoNotOptimize(scanPersonStatement(name));
    benchmark::DoNotOptimize(scanPersonBalance(name));
  }
}

// The write alone: one row, one transaction, one sync of the file.
void BM_InsertAndCommitOnly(benchmark::State& state) {
  prepare();
  for (auto _ : state) receive(person(0));
}

qint64 lastId() { return store::scalar(store::File::Data, QStringLiteral("SELECT max(id) FROM t5")).toLongLong(); }

// Untimed: a new receipt from name for a deletion to take; its row id.
qint64 receiptToDelete(benchmark::State& state, const QString& name) {
  state.PauseTiming();
  receive(name);
  const qint64 id = lastId();
  state.ResumeTiming();
  return id;
}

void BM_ReceiptDeletion(benchmark::State& state) {
  prepare();
  int i = 0;
  for (auto _ : state) {
    const QString name = person(i++);
    const qint64 id = receiptToDelete(state, name);
    const store::Connection handler = store::Connection::open(store::File::Data);
    benchmark::DoNotOptimize(cash::receiptDeleteGuard(id, -10));
    cash::deleteRow(cash::Book::Ledger, id);
    benchmark::DoNotOptimize(ledger::balanceOf(name));
    benchmark::DoNotOptimize(cash::personStatement(name));
  }
}

void BM_ReceiptDeletionScan(benchmark::State& state) {
  prepare();
  int i = 0;
  for (auto _ : state) {
    const QString name = person(i++);
    const qint64 id = receiptToDelete(state, name);
    {
      store::Query q(store::File::Data, QStringLiteral("SELECT id, khph, off FROM t5 ORDER BY id"));
      while (q.next())
        if (q.value(0).toLongLong() == id) break;
    }
    cash::deleteRow(cash::Book::Ledger, id);
    benchmark::DoNotOptimize(scanPersonBalance(name));
    benchmark::DoNotOptimize(scanPersonStatement(name));
  }
}

// The whole choice on an offscreen receive-money window: balance, statement and grid.
void BM_Form17Choice(benchmark::State& state) {
  prepare();
  Form17 w;
  w.show();
  QApplication::processEvents();
  const QString name = state.range(0) == 0 ? bench::personName(0) : person(7);
  const int index = w.Combo1->findText(name);
  for (auto _ : state) {
    w.Combo1->setCurrentIndex(index);
    w.Combo1_Click();
    QApplication::processEvents();
  }
  state.counters["rows"] = ui::rows(w.df) - 1;
}

// --- Opening balances (Form24): the choice is the statement alone ---

void BM_OpeningChoice(benchmark::State& state) {
  prepare();
  int i = 0;
  for (auto _ : state) {
    const store::Connection handler = store::Connection::open(store::File::Data);
    benchmark::DoNotOptimize(cash::openingStatement(person(i++)));
  }
}

void BM_OpeningChoiceScan(benchmark::State& state) {
  prepare();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scanOpeningStatement(person(i++)));
}

// --- Owners (Form21) and expenses (Form25): the same handlers over t17 and t18 ---

// The rules of one of the two side tables.
struct Side {
  cash::Book book;
  std::optional<double> (*total)(const QString&);
  std::optional<cash::Statement> (*statement)(const QString&);
  bool (*write)(const cash::Entry&);
  QString table, field, amount;
  QString (*name)(int i);
};

bool deposit(const cash::Entry& e) { return cash::addOwnerMovement(e, true); }
bool expense(const cash::Entry& e) { return cash::addExpense(e); }
QString ownerName(int i) { return owner(i % kOwners); }
QString headName(int i) { return cash::expenseHeads()[1 + i % 11]; }

const Side kOwnerSide{cash::Book::Owners,    cash::ownerBalance,   cash::ownerStatement, deposit,
                      QStringLiteral("t17"), QStringLiteral("bn"), QStringLiteral("ra"), ownerName};
const Side kHeadSide{cash::Book::Expenses,  cash::headTotal,         cash::headStatement, expense,
                     QStringLiteral("t18"), QStringLiteral("costn"), QStringLiteral("m"), headName};

void sideChoice(benchmark::State& state, const Side& side) {
  prepare();
  int i = 0;
  for (auto _ : state) {
    const store::Connection handler = store::Connection::open(store::File::Data);
    const QString name = side.name(i++);
    benchmark::DoNotOptimize(side.total(name));
    benchmark::DoNotOptimize(side.statement(name));
  }
}

void sideChoiceScan(benchmark::State& state, const Side& side) {
  prepare();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scanSide(side.table, side.field, side.amount, side.name(i++)));
}

// A registration (total, insert and commit, statement, total) and then its deletion (guard,
// delete and commit, total, statement), each on its own connection.
void sideRegistrationAndDeletion(benchmark::State& state, const Side& side) {
  prepare();
  int i = 0;
  for (auto _ : state) {
    const QString name = side.name(i++);
    {
      const store::Connection handler = store::Connection::open(store::File::Data);
      benchmark::DoNotOptimize(side.total(name));
      side.write({name, QStringLiteral("1403/05/10"), 10, QStringLiteral("bench")});
      benchmark::DoNotOptimize(side.statement(name));
      benchmark::DoNotOptimize(side.total(name));
    }
    const store::Connection handler = store::Connection::open(store::File::Data);
    const qint64 id =
        store::scalar(store::File::Data, QStringLiteral("SELECT max(id) FROM %1").arg(side.table)).toLongLong();
    benchmark::DoNotOptimize(cash::existsGuard(side.book, id));
    cash::deleteRow(side.book, id);
    benchmark::DoNotOptimize(side.total(name));
    benchmark::DoNotOptimize(side.statement(name));
  }
}

void BM_OwnerChoice(benchmark::State& state) { sideChoice(state, kOwnerSide); }
void BM_OwnerChoiceScan(benchmark::State& state) { sideChoiceScan(state, kOwnerSide); }
void BM_OwnerRegistrationAndDeletion(benchmark::State& state) { sideRegistrationAndDeletion(state, kOwnerSide); }
void BM_HeadChoice(benchmark::State& state) { sideChoice(state, kHeadSide); }
void BM_HeadChoiceScan(benchmark::State& state) { sideChoiceScan(state, kHeadSide); }
void BM_HeadRegistrationAndDeletion(benchmark::State& state) { sideRegistrationAndDeletion(state, kHeadSide); }

// The whole choice of the head with 10,000 expenses on an offscreen expenses window.
void BM_Form25Choice(benchmark::State& state) {
  prepare();
  Form25 w;
  w.show();
  QApplication::processEvents();
  for (auto _ : state) {
    w.Combo1->setCurrentIndex(0);
    w.Combo1_Click();
    QApplication::processEvents();
  }
  state.counters["rows"] = ui::rows(w.df) - 1;
}

// The register button of a window for its second list entry (an owner with 1,000 movements, a
// head with about 8,200 expenses), every question answered OK, until
// the window is painted again; and then the delete button for the row it wrote. The choice that
// opens the entry and the click on the written row are not timed.
template <typename W>
void windowRegistrationAndDeletion(benchmark::State& state) {
  prepare();
  W w;
  w.show();
  QApplication::processEvents();
  const bool deleting = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    w.Combo1->setCurrentIndex(1);
    w.Combo1_Click();
    w.MaskEdBox7->setText(QStringLiteral("1403/05/10"));
    w.text4->setText(QStringLiteral("10"));
    w.Text21->setText(QStringLiteral("bench"));
    bench::untilPainted(&w);
    if (deleting) {
      w.Command1->click();
      w.df_Click(ui::rows(w.df) - 1);
      bench::untilPainted(&w);
    }
    state.ResumeTiming();
    (deleting ? w.Command3 : w.Command1)->click();
    bench::untilPainted(&w);
  }
  state.counters["rows"] = ui::rows(w.df) - 1;
}

void BM_Form21Registration(benchmark::State& state) { windowRegistrationAndDeletion<Form21>(state); }
void BM_Form25Registration(benchmark::State& state) { windowRegistrationAndDeletion<Form25>(state); }

// The choice of a head with about 8,200 expenses on the expenses window, until painted.
void BM_Form25ChoiceUntilPainted(benchmark::State& state) {
  prepare();
  Form25 w;
  w.show();
  QApplication::processEvents();
  for (auto _ : state) {
    w.Combo1->setCurrentIndex(1);
    w.Combo1_Click();
    bench::untilPainted(&w);
  }
  state.counters["rows"] = ui::rows(w.df) - 1;
}

}  // namespace

#define STORE_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
#define SCAN_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(2)
STORE_BENCH(BM_PersonChoice);
SCAN_BENCH(BM_PersonChoiceScan);
STORE_BENCH(BM_ReceiptRegistration);
SCAN_BENCH(BM_ReceiptRegistrationScan);
STORE_BENCH(BM_InsertAndCommitOnly);
STORE_BENCH(BM_ReceiptDeletion);
SCAN_BENCH(BM_ReceiptDeletionScan);
BENCHMARK(BM_Form17Choice)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
STORE_BENCH(BM_OpeningChoice);
SCAN_BENCH(BM_OpeningChoiceScan);
STORE_BENCH(BM_OwnerChoice);
SCAN_BENCH(BM_OwnerChoiceScan);
STORE_BENCH(BM_OwnerRegistrationAndDeletion);
STORE_BENCH(BM_HeadChoice);
SCAN_BENCH(BM_HeadChoiceScan);
STORE_BENCH(BM_HeadRegistrationAndDeletion);
BENCHMARK(BM_Form25Choice)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

#define WINDOW_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true)
// Argument 0: the registration; 1: the deletion of the row it wrote.
WINDOW_BENCH(BM_Form21Registration)->Arg(0)->Arg(1);
WINDOW_BENCH(BM_Form25Registration)->Arg(0)->Arg(1);
WINDOW_BENCH(BM_Form25ChoiceUntilPainted);

int main(int argc, char** argv) { return bench::runWithWindows(argc, argv); }

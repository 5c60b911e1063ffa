// The store over a large ledger: 1,000,000 movement rows over 5,000 goods and 2,000 persons.
// Times the look-ups the windows make per click (the stock of one goods item, the balance of
// one person, the rows of one invoice) against reading the whole movement table.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_support.h"
#include "store/datacontrol.h"
#include "store/query.h"

namespace {

constexpr int kRows = 1'000'000;
constexpr int kGoods = 5'000;
constexpr int kPersons = 2'000;

using bench::goodsName;
using bench::personName;

// Makes the program folder once, with a ledger of invoices of about ten lines each.
void prepareLedger() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::prepareDataFile(bench::ledger(kRows, kGoods, kPersons));
}

void BM_StockOfOneGoodsItem(benchmark::State& state) {
  prepareLedger();
  int i = 0;
  for (auto _ : state) {
    const QVariant v = store::scalar(store::File::Data, QStringLiteral("SELECT total(qu) FROM t5 WHERE pn = ?"),
                                     {goodsName(i++ % kGoods)});
    benchmark::DoNotOptimize(v);
  }
}

void BM_BalanceOfOnePerson(benchmark::State& state) {
  prepareLedger();
  int i = 0;
  for (auto _ : state) {
    const QString name = personName(i++ % kPersons);
    const QVariant v =
        store::scalar(store::File::Data,
                      QStringLiteral("SELECT total(ra) FROM t5 WHERE (bn = ? OR sn = ?) AND ba >= 0"), {name, name});
    benchmark::DoNotOptimize(v);
  }
}

void BM_RowsOfOneInvoice(benchmark::State& state) {
  prepareLedger();
  int i = 0;
  for (auto _ : state) {
    const int invoice = 1 + (i++ * 7919) % (kRows / 10);
    store::DataControl d(store::File::Data, QStringLiteral("t5"));
    d.refreshWhere(QStringLiteral("fn = ? AND khph = ?"), {QString::number(invoice), invoice % 3 != 0 ? 2 : 1});
    benchmark::DoNotOptimize(d.recordCount());
  }
}

void BM_WholeTableRefresh(benchmark::State& state) {
  prepareLedger();
  for (auto _ : state) {
    store::DataControl d(store::File::Data, QStringLiteral("t5"));
    d.refresh();
    double stock = 0;
    for (d.moveFirst(); !d.eof(); d.moveNext())
      if (d.field(QStringLiteral("pn")).toString() == goodsName(7)) stock += d.field(QStringLiteral("qu")).toDouble();
    benchmark::DoNotOptimize(stock);
  }
}

}  // namespace

BENCHMARK(BM_StockOfOneGoodsItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BalanceOfOnePerson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowsOfOneInvoice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeTableRefresh)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) { return bench::run(argc, argv); }

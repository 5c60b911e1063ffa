// The sales invoice window over a generated shop of 1,000,000 ledger rows, 100,000 goods, 2,000
// persons and 100,000 sales invoices: each handler's store work beside the whole-table reads it
// replaces (a data control reading all of t5, t6, t1 or t3 in table order).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_support.h"
#include "ledger/invoice_writes.h"
#include "ledger/ledger_rules.h"
#include "sales/sales_invoice_window.h"
#include "store/datacontrol.h"
#include "ui/grid.h"
#include "ui/look.h"

namespace {

void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::LedgerSize size;
  size.extraGoods = 95'000;
  bench::prepareLedger(size);
}

Form16& window() {
  static Form16* w = [] {
    prepare();
    auto* f = new Form16;
    f->show();
    QApplication::processEvents();
    return f;
  }();
  return *w;
}

// The Part's way: a data control reads the whole table.
void wholeTable(benchmark::State& state, const char* table) {
  prepare();
  for (auto _ : state) {
    store::DataControl data(store::File::Data, QString::fromLatin1(table));
    data.refresh();
    benchmark::DoNotOptimize(data.recordCount());
  }
}
void BM_WholeTableT5(benchmark::State& state) { wholeTable(state, "t5"); }
void BM_WholeTableT6(benchmark::State& state) { wholeTable(state, "t6"); }
void BM_WholeTableT3(benchmark::State& state) { wholeTable(state, "t3"); }

// Writing the number box: the number change with its loading of header, grid and total.
void BM_Flxread(benchmark::State& state) {
  Form16& w = window();
  int n = 0;
  for (auto _ : state) w.Text1->setText(QString::number(1000 + (n++ % 2)));
  state.counters["rows"] = ui::rows(w.df) - 1;
}

void BM_NextNumber(benchmark::State& state) {
  prepare();
  for (auto _ : state) benchmark::DoNotOptimize(ledger::nextInvoiceNumber(ledger::Headers::Sales));
}

void BM_BuyerLookup(benchmark::State& state) {
  Form16& w = window();
  int n = 0;
  for (auto _ : state) w.Combo1->setEditText(bench::personName(1 + (n++ % 2) * 1999));
}

void BM_GoodsLookup(benchmark::State& state) {
  Form16& w = window();
  int n = 0;
  for (auto _ : state) w.Combo2->setEditText(n++ % 2 ? bench::goodsName(99'999) : QStringLiteral("99998"));
}

void BM_StockOf(benchmark::State& state) {
  prepare();
  for (auto _ : state) benchmark::DoNotOptimize(ledger::stockOf(bench::goodsName(17)));
}

void BM_BalanceOf(benchmark::State& state) {
  prepare();
  for (auto _ : state) benchmark::DoNotOptimize(ledger::balanceOf(bench::personName(17)));
}

// The activation: the four name lists refilled (2,000 persons, 100,000 goods twice) and the
// two look-ups run again.
void BM_ListFill(benchmark::State& state) {
  Form16& w = window();
  for (auto _ : state) w.activateNow();
}

}  // namespace

BENCHMARK(BM_WholeTableT5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeTableT6)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeTableT3)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Flxread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuyerLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockOf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceOf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFill)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::setupApplication(app);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

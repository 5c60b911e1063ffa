// The busiest goods item and buyer of a ten-year shop (bench::prepareShopLedger: 1,000,000 ledger
// rows, skewed): a sales line added for the top-selling item and for a typical one, the receive-
// money window's choice of the walk-in buyer and its save, and the walk-in buyer's balance. Each
// window action is timed as the user waits for it: the click until the window is painted again.
// Every message is answered OK.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_support.h"
#include "cash/cash_rules.h"
#include "cash/receive_money_window.h"
#include "ledger/invoice_writes.h"
#include "ledger/ledger_rules.h"
#include "sales/sales_invoice_window.h"
#include "store/query.h"
#include "ui/grid.h"
#include "ui/message.h"

namespace {

using bench::ShopLedger;

constexpr int kTypicalItem = 17;

void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::prepareShopLedger();
  // Plenty of stock for the lines the benchmarks add, bought long before the shop's other rows.
  for (int item : {ShopLedger::kTopItem, kTypicalItem})
    store::exec(store::File::Data,
                QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, sn, khph) VALUES ('1', ?, 1e9, 900, 0, "
                               "0, 0, '1390/01/01', ?, 1)"),
                {ShopLedger::goodsName(item), ShopLedger::personName(1)});
  ui::setMessageHook([](const QString&, int, const QString&) { return ui::Answer::Ok; });
}

// The add button of the sales window for one goods item, until the window is painted again.
// Every eight lines (untimed) a new invoice is begun.
void addLines(benchmark::State& state, int item) {
  Form16& w = bench::shownWindow<Form16>(prepare);
  int n = 0;
  for (auto _ : state) {
    if (n++ % 8 == 0) {
      state.PauseTiming();
      w.Text1->setText(QString::number(500'000 + n));
      bench::untilPainted(&w);
      state.ResumeTiming();
    }
    w.Combo1->setEditText(ShopLedger::personName(1));
    w.Combo2->setEditText(ShopLedger::goodsName(item));
    w.Text3->setText(QStringLiteral("1"));
    w.Command2->click();
    bench::untilPainted(&w);
  }
  state.counters["lines"] = ui::rows(w.df) - 1;
}

void BM_AddLineTopItem(benchmark::State& state) { addLines(state, ShopLedger::kTopItem); }
void BM_AddLineTypicalItem(benchmark::State& state) { addLines(state, kTypicalItem); }

// The purchase prices a sales line of the top item is compared with (the store work alone).
void BM_PurchasePricesTopItem(benchmark::State& state) {
  prepare();
  for (auto _ : state) benchmark::DoNotOptimize(ledger::purchasePrices(ShopLedger::goodsName(ShopLedger::kTopItem)));
}

void BM_WalkInBalance(benchmark::State& state) {
  prepare();
  for (auto _ : state) benchmark::DoNotOptimize(ledger::balanceOf(ShopLedger::personName(ShopLedger::kWalkIn)));
}

// The walk-in buyer's statement (the store work of the choice's grid alone).
void BM_WalkInStatement(benchmark::State& state) {
  prepare();
  for (auto _ : state) benchmark::DoNotOptimize(cash::personStatement(ShopLedger::personName(ShopLedger::kWalkIn)));
}

Form17& receiveWindow() { return bench::shownWindow<Form17>(prepare); }

void chooseWalkIn(Form17& w) {
  w.Combo1->setCurrentIndex(w.Combo1->findText(ShopLedger::personName(ShopLedger::kWalkIn)));
  w.Combo1_Click();
  bench::untilPainted(&w);
}

// The choice of the walk-in buyer: balance and statement grid, until painted.
void BM_ReceiptChoiceWalkIn(benchmark::State& state) {
  Form17& w = receiveWindow();
  for (auto _ : state) chooseWalkIn(w);
  state.counters["rows"] = ui::rows(w.df) - 1;
}

// The save of a receipt from the walk-in buyer (the register button, every question answered
// OK), until painted. The choice before each save, which opens the entry again, is not timed.
void BM_ReceiptSaveWalkIn(benchmark::State& state) {
  Form17& w = receiveWindow();
  for (auto _ : state) {
    state.PauseTiming();
    chooseWalkIn(w);
    w.MaskEdBox7->setText(QStringLiteral("1403/10/01"));
    w.text4->setText(QStringLiteral("1000"));
    w.Text21->setText(QStringLiteral("bench"));
    bench::untilPainted(&w);
    state.ResumeTiming();
    w.Command1->click();
    bench::untilPainted(&w);
  }
  state.counters["rows"] = ui::rows(w.df) - 1;
}

// The commit of a one-field write: what the file's sync alone costs.
void BM_ShopCommitOnly(benchmark::State& state) {
  prepare();
  bench::commitOnly(state);
}

}  // namespace

#define WINDOW_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)
WINDOW_BENCH(BM_AddLineTopItem)->Iterations(40);
WINDOW_BENCH(BM_AddLineTypicalItem)->Iterations(40);
BENCHMARK(BM_PurchasePricesTopItem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkInBalance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkInStatement)->Unit(benchmark::kMillisecond);
WINDOW_BENCH(BM_ReceiptChoiceWalkIn)->Iterations(10);
WINDOW_BENCH(BM_ReceiptSaveWalkIn)->Iterations(10);
BENCHMARK(BM_ShopCommitOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::runWithWindows(argc, argv); }

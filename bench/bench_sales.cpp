// The sales invoice window over a generated shop of 1,000,000 ledger rows, 100,000 goods, 2,000
// persons and 100,000 sales invoices: each handler's store work beside the whole-table reads it
// replaces (a data control reading all of t5, t6, t1 or t3 in table order).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_invoice.h"
#include "bench_lists.h"
#include "bench_support.h"
#include "invoice/invoice_print.h"
#include "ledger/invoice_writes.h"
#include "ledger/ledger_rules.h"
#include "masterdata/goods_picker.h"
#include "sales/sales_invoice_list.h"
#include "sales/sales_invoice_window.h"
#include "store/datacontrol.h"
#include "store/query.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {

void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::LedgerSize size;
  size.extraGoods = 95'000;
  bench::prepareLedger(size);
  // Plenty of stock for the lines the benchmarks add.
  store::exec(
      store::File::Data,
      QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, sn, khph) VALUES ('1', ?, 1e9, 900, 0, 0, 0, "
                     "'1403/01/01', ?, 1)"),
      {bench::goodsName(1), bench::personName(1)});
  ui::setMessageHook([](const QString&, int, const QString&) { return ui::Answer::Ok; });
}

Form16& window() { return bench::shownWindow<Form16>(prepare); }

// The whole-table way: a data control reads every row of the table.
void wholeTable(benchmark::State& state, const char* table) {
  prepare();
  bench::wholeTable(state, table);
}
void BM_WholeTableT5(benchmark::State& state) { wholeTable(state, "t5"); }
void BM_WholeTableT6(benchmark::State& state) { wholeTable(state, "t6"); }
void BM_WholeTableT3(benchmark::State& state) { wholeTable(state, "t3"); }
void BM_WholeTableT1(benchmark::State& state) { wholeTable(state, "t1"); }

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

// The new-number button until the window is painted: the first look of a run, which reads the
// whole ledger for a cut-off run's unsaved lines (made the first again by a change of the file's
// schema), and a later one after another copy saved an invoice, which reads the rows added since.
void BM_NewNumberFirstLook(benchmark::State& state) {
  Form16& w = window();
  for (auto _ : state) {
    state.PauseTiming();
    store::exec(store::File::Data, QStringLiteral("CREATE INDEX bench_look ON t9 (tel)"));
    store::exec(store::File::Data, QStringLiteral("DROP INDEX bench_look"));
    state.ResumeTiming();
    w.newNumberButton->click();
    bench::untilPainted(&w);
  }
  state.counters["number"] = w.Text1->text().toDouble();
}
void BM_NewNumberAfterAnotherCopysSave(benchmark::State& state) {
  Form16& w = window();
  w.newNumberButton->click();
  for (auto _ : state) {
    state.PauseTiming();
    const QString number = w.Text1->text();
    store::exec(store::File::Data,
                QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, bn, khph) VALUES (?, ?, -1, 1000, "
                               "1000, 1000, 0, '1403/05/10', ?, 2)"),
                {number, bench::goodsName(1), bench::personName(1)});
    store::exec(store::File::Data, QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (?, '1403/05/10', ?)"),
                {number.toLongLong(), bench::personName(1)});
    state.ResumeTiming();
    w.newNumberButton->click();
    bench::untilPainted(&w);
  }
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

// Adding a line to an unsaved invoice through the add button: the checks, the stock, the
// purchase prices, the writes with the rebuild in one transaction, the reload and the reset.
// Every eight lines (the generated invoices' size) a new invoice is begun.
void BM_AddLine(benchmark::State& state) {
  Form16& w = window();
  w.Check1->click();
  w.Check2->click();
  w.Text14->setText(QStringLiteral("5"));
  bench::addLines(state, w);
}

// Saving an edited line of invoice 1000 (answered OK) and deleting a line of it.
void BM_ChangeLine(benchmark::State& state) { bench::changeLines(state, window(), QStringLiteral("1000")); }

void BM_DeleteLine(benchmark::State& state) {
  bench::deleteLines(
      state, window(),
      QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, bn, khph) VALUES ('1001', ?, -1, 1000, 1000, "
                     "1000, 0, '1403/01/01', ?, 2)"));
}

// The commit of a one-field write: what the file's sync alone costs.
void BM_CommitOnly(benchmark::State& state) {
  prepare();
  bench::commitOnly(state);
}

// Saving invoice 2000, which has a header (answered OK): the header, rule C, the line copy, the
// rebuild, the commit and the reload.
void BM_SaveInvoice(benchmark::State& state) {
  Form16& w = window();
  w.Text1->setText(QStringLiteral("2000"));
  for (auto _ : state) w.Command1_Click();
}

// Deleting a saved invoice of eight lines (answered OK); each is made before, untimed.
void BM_DeleteInvoice(benchmark::State& state) {
  bench::deleteInvoices(
      state, window(), QStringLiteral("INSERT INTO t6 (fn, da, bn) VALUES (?, '1403/01/01', ?)"),
      QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, bn, khph) VALUES (?, ?, -1, 1000, 1000, "
                     "1000, 0, '1403/01/01', ?, 2)"));
}

// The print's fill of t10 for invoice 3000 (balance and totals through the indexes), without
// the report.
void BM_PrintFill(benchmark::State& state) {
  prepare();
  const QString buyer =
      store::scalar(store::File::Data, QStringLiteral("SELECT bn FROM t6 WHERE fn = 3000")).toString();
  for (auto _ : state)
    invoice::fillSalesPrint({QStringLiteral("3000"), QStringLiteral("1403/01/01"), buyer, QString()});
}

Form28& list() { return bench::shownWindow<Form28>(prepare); }

// The list's fill over 100,000 headers, sorted on the number.
void BM_ListFillHeaders(benchmark::State& state) { bench::fillList(state, list()); }

// A narrowing keystroke in the number search: "1234" after "123".
void BM_SearchKeystroke(benchmark::State& state) {
  Form28& l = list();
  int n = 0;
  for (auto _ : state) {
    l.Txt1->setText(n++ % 2 ? QStringLiteral("123") : QStringLiteral("1234"));
    QApplication::processEvents();
  }
  state.counters["rows"] = ui::rows(l.df) - 1;
}

// The store work of that keystroke alone: the query and reading its rows.
void BM_SearchQuery(benchmark::State& state) {
  prepare();
  int n = 0;
  for (auto _ : state) {
    store::Query q(store::File::Data, QStringLiteral("SELECT fn, da, bn FROM t6 WHERE instr(fn, ?) > 0 ORDER BY id"),
                   {n++ % 2 ? QStringLiteral("123") : QStringLiteral("1234")});
    int rows = 0;
    while (q.next()) ++rows;
    benchmark::DoNotOptimize(rows);
  }
}

// --- the long lists: the sales window's activation and the sales invoice list ---

// The activation after a child window closed (a picker, here: shown and closed), until the window
// is painted again: with nothing changed in the data file, after a write that changes no name
// (the name lists read again, found the same), and after a new goods item (both goods lists set
// again: 100,000 names sorted and filled).
void activation(benchmark::State& state, const std::function<void()>& change) {
  Form16& w = window();
  w.Combo1->setEditText(bench::personName(5));
  w.Combo2->setEditText(bench::goodsName(5));
  Form14 picker(&w);
  for (auto _ : state) {
    state.PauseTiming();
    picker.show();
    QApplication::processEvents();
    picker.close();
    QApplication::processEvents();
    if (change) change();
    state.ResumeTiming();
    w.activateNow();
    bench::untilPainted(&w);
  }
}
void BM_ActivationUnchanged(benchmark::State& state) { activation(state, {}); }
void BM_ActivationAfterWrite(benchmark::State& state) { activation(state, benchlists::unrelatedWrite); }
void BM_ActivationAfterNewGoods(benchmark::State& state) {
  int n = 0;
  activation(state, [&n] {
    store::exec(store::File::Data, QStringLiteral("INSERT INTO t3 (co, pn) VALUES (?, ?)"),
                {900'000 + n, QStringLiteral("کالاي تازه %1").arg(n)});
    ++n;
  });
}

// The sales invoice list on the shop ledger (102,000 headers): opening it (with nothing changed
// since it was last open, and after a write), the first key in the buyer box (one letter every
// buyer's name holds: every header listed) and in the number box ("1"), and the walk-in buyer's
// last key ("شخص 0" after "شخص "); and opening it after a header changed.
void BM_SalesListOpen(benchmark::State& state) { benchlists::open<Form28>(state, {}); }
void BM_SalesListOpenAfterWrite(benchmark::State& state) { benchlists::open<Form28>(state, benchlists::unrelatedWrite); }
// After a header changed (the list read again): the date of one header written anew.
void BM_SalesListOpenAfterHeaderChange(benchmark::State& state) {
  int n = 0;
  benchlists::open<Form28>(state, [&n] {
    store::exec(store::File::Data, QStringLiteral("UPDATE t6 SET da = ? WHERE fn = 1"),
                {QStringLiteral("1394/01/%1").arg(1 + n++ % 2, 2, 10, QLatin1Char('0'))});
  });
}
void BM_SalesListFirstKey(benchmark::State& state) {
  benchlists::key<Form28>(state, &Form28::Txt2, QString(), QStringLiteral("ش"));
}
void BM_SalesListFirstNumberKey(benchmark::State& state) {
  benchlists::key<Form28>(state, &Form28::Txt1, QString(), QStringLiteral("1"));
}
void BM_SalesListBuyerKey(benchmark::State& state) {
  benchlists::key<Form28>(state, &Form28::Txt2, QStringLiteral("شخص "), bench::ShopLedger::personName(bench::ShopLedger::kWalkIn));
}

}  // namespace

BENCHMARK(BM_WholeTableT5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeTableT6)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeTableT3)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeTableT1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Flxread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewNumberFirstLook)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NewNumberAfterAnotherCopysSave)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_BuyerLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockOf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceOf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFill)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AddLine)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_ChangeLine)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DeleteLine)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CommitOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInvoice)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DeleteInvoice)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_PrintFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFillHeaders)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchQuery)->Unit(benchmark::kMillisecond);

// The long lists (after the others: they run in a folder of their own).
BENCHMARK(BM_ActivationUnchanged)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ActivationAfterWrite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ActivationAfterNewGoods)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SalesListOpen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SalesListOpenAfterWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SalesListOpenAfterHeaderChange)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SalesListFirstKey)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SalesListFirstNumberKey)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SalesListBuyerKey)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) { return bench::runWithWindows(argc, argv); }

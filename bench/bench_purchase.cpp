// The purchase invoice window and list over a generated shop of 1,000,000 ledger rows, 100,000
// goods, 10,000 persons and 50,000 purchase invoices with headers (and 50,000 further headers
// for the list): each handler's store work beside the whole-table reads it replaces (a data
// control reading all of t5 or t4 in table order).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_invoice.h"
#include "bench_lists.h"
#include "bench_support.h"
#include "invoice/invoice_print.h"
#include "ledger/invoice_writes.h"
#include "ledger/ledger_rules.h"
#include "purchase/purchase_invoice_list.h"
#include "purchase/purchase_invoice_window.h"
#include "store/datacontrol.h"
#include "store/query.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/message.h"

namespace {

using store::File;

// An unsaved purchase line of one piece at 900, bound to the number, the goods and the seller.
const QString kLine =
    QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, sn, khph) VALUES (?, ?, 1, 900, 900, 900, 0, "
                   "'1403/01/01', ?, 1)");

// The invoice the print fills: 20 goods lines with a discount and a tax row.
const QString kPrinted = QStringLiteral("60001");

void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::LedgerSize size;
  size.persons = 10'000;
  size.purchaseInvoices = 50'000;
  size.extraGoods = 95'000;
  bench::prepareLedger(size);
  store::Transaction tx(File::Data);
  for (int n = 50'001; n <= 100'000; ++n)
    store::exec(File::Data, QStringLiteral("INSERT INTO t4 (fn, da, sn, ad) VALUES (?, '1403/01/01', ?, '')"),
                {n, bench::personName(1 + n % 10'000)});
  for (int i = 0; i < 20; ++i)
    store::exec(File::Data,
                QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, unitn, perunitn, da, sn, ad, khph) "
                               "VALUES (?, ?, 24, 100, 2400, 2400, 0, 'عدد', '12', '1403/01/01', ?, '', 1)"),
                {kPrinted, bench::goodsName(1 + i), bench::personName(1 + 60'001 % 10'000)});
  ledger::Rebuild r;
  r.headers = ledger::Headers::Purchases;
  r.number = kPrinted;
  r.party = bench::personName(1 + 60'001 % 10'000);
  r.discount = r.tax = true;
  r.discountPercent = QStringLiteral("5");
  r.taxPercent = QStringLiteral("9");
  ledger::rebuildDiscountAndTax(r);
  tx.commit();
  ui::setMessageHook([](const QString&, int, const QString&) { return ui::Answer::Ok; });
}

Form5& window() { return bench::shownWindow<Form5>(prepare); }

// The whole-table way: a data control reads every row of the table.
void wholeTable(benchmark::State& state, const char* table) {
  prepare();
  bench::wholeTable(state, table);
}
void BM_WholeTableT5(benchmark::State& state) { wholeTable(state, "t5"); }
void BM_WholeTableT4(benchmark::State& state) { wholeTable(state, "t4"); }

// Writing the number box: the number change with its loading of header, grid and total.
void BM_LoadInvoice(benchmark::State& state) {
  Form5& w = window();
  int n = 0;
  for (auto _ : state) w.Text1->setText(QString::number(1000 + (n++ % 2)));
  state.counters["rows"] = ui::rows(w.df) - 1;
}

// Choosing a line in the grid: the current cell moved and the click, each loading the line.
void BM_SelectLine(benchmark::State& state) {
  Form5& w = window();
  w.Text1->setText(kPrinted);
  int n = 0;
  for (auto _ : state) {
    w.df->setCurrentIndex(w.df->model()->index(n++ % 2, 2));
    w.stripClick();
  }
}

// The activation: the three name lists refilled (10,000 persons, 100,000 goods twice) and the
// two look-ups run again.
void BM_Activation(benchmark::State& state) {
  Form5& w = window();
  w.Combo1->setEditText(bench::personName(5));
  w.Combo2->setEditText(bench::goodsName(5));
  for (auto _ : state) w.activateNow();
}

// Adding a line to an unsaved invoice through the add button: the checks, the writes with the
// rebuild in one transaction, the reload and the reset; every eight lines a new invoice.
void BM_AddLine(benchmark::State& state) {
  Form5& w = window();
  w.Check1->setChecked(true);
  w.Check2->setChecked(true);
  w.Text14->setText(QStringLiteral("5"));
  bench::addLines(state, w);
}

// Saving an edited line of invoice 1000 (answered OK).
void BM_ChangeLine(benchmark::State& state) { bench::changeLines(state, window(), QStringLiteral("900")); }

// Deleting a line of invoice 1001 (answered OK); each line is added before, untimed.
void BM_DeleteLine(benchmark::State& state) {
  bench::deleteLines(
      state, window(),
      QStringLiteral("INSERT INTO t5 (fn, pn, qu, m, mo, ba, ra, da, sn, khph) VALUES ('1001', ?, 12, 900, 10800, "
                     "10800, 0, '1403/01/01', ?, 1)"));
}

// The commit of a one-field write: what the file's sync alone costs.
void BM_CommitOnly(benchmark::State& state) {
  prepare();
  bench::commitOnly(state);
}

// Saving invoice 2000, which has a header (answered OK).
void BM_SaveInvoice(benchmark::State& state) {
  Form5& w = window();
  w.Text1->setText(QStringLiteral("2000"));
  for (auto _ : state) w.Command1->click();
}

// Deleting a saved invoice of eight lines (answered OK); each is made before, untimed.
void BM_DeleteInvoice(benchmark::State& state) {
  bench::deleteInvoices(state, window(), QStringLiteral("INSERT INTO t4 (fn, da, sn) VALUES (?, '1403/01/01', ?)"),
                        kLine);
}

// The close step's purge of an unsaved invoice of eight lines; each is made before, untimed.
void BM_ClosePurge(benchmark::State& state) {
  prepare();
  int n = 400'000;
  for (auto _ : state) {
    state.PauseTiming();
    bench::insertLines(kLine, QString::number(++n), 3, 3);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ledger::purgeUnsaved(ledger::Headers::Purchases, QString::number(n)));
  }
}

// The print's store work for the 20-line invoice: the reload through the number box, then t10
// emptied and filled with the totals and the seller's balance; no report.
void BM_PrintStoreWork(benchmark::State& state) {
  Form5& w = window();
  w.Text1->setText(kPrinted);
  for (auto _ : state) {
    const QString number = w.Text1->text();
    w.Text1->setText(QString());
    w.Text1->setText(number);
    invoice::fillPurchasePrint({w.Text1->text(), w.mask->text(), w.Combo1->currentText(), QString()});
  }
  state.counters["t10"] = store::scalar(File::Data, QStringLiteral("SELECT COUNT(*) FROM t10")).toInt();
}

Form27& list() { return bench::shownWindow<Form27>(prepare); }

// The list's fill over 100,000 headers, sorted on the number.
void BM_ListFillHeaders(benchmark::State& state) { bench::fillList(state, list()); }

// A narrowing keystroke in the seller search ("شخص 12" after "شخص 1": 1,110 headers): the
// whole keystroke with the grid's fill, and the store's part of it alone.
const QString kNarrow = QStringLiteral("شخص 12");
void BM_SearchKeystroke(benchmark::State& state) {
  Form27& l = list();
  for (auto _ : state) {
    state.PauseTiming();
    l.Txt2->setText(QStringLiteral("شخص 1"));
    QApplication::processEvents();
    state.ResumeTiming();
    l.Txt2->setText(kNarrow);
    QApplication::processEvents();
  }
  state.counters["rows"] = ui::rows(l.df) - 1;
}

void BM_SearchStoreWork(benchmark::State& state) {
  prepare();
  int rows = 0;
  for (auto _ : state) {
    // The list's query for a text without Latin letters.
    store::Query q(File::Data, QStringLiteral("SELECT fn, da, sn FROM t4 WHERE instr(sn, ?) > 0 ORDER BY id"),
                   {kNarrow});
    rows = 0;
    while (q.next()) ++rows;
  }
  state.counters["rows"] = rows;
}

// --- the long lists: the purchase invoice list on the shop ledger (55,000 headers) ---

// Opening it (with nothing changed since it was last open, and after a write) and a key in the
// seller box ("شخص 12" after "شخص 1").
void BM_PurchaseListOpen(benchmark::State& state) { benchlists::open<Form27>(state, {}); }
void BM_PurchaseListOpenAfterWrite(benchmark::State& state) { benchlists::open<Form27>(state, benchlists::unrelatedWrite); }
void BM_PurchaseListSellerKey(benchmark::State& state) {
  benchlists::key<Form27>(state, &Form27::Txt2, QStringLiteral("شخص 1"), QStringLiteral("شخص 12"));
}

}  // namespace

BENCHMARK(BM_WholeTableT5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeTableT4)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadInvoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Activation)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AddLine)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_ChangeLine)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DeleteLine)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CommitOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInvoice)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DeleteInvoice)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_ClosePurge)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_PrintStoreWork)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ListFillHeaders)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStoreWork)->Unit(benchmark::kMillisecond);

// The long lists (after the others: they run in a folder of their own).
BENCHMARK(BM_PurchaseListOpen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PurchaseListOpenAfterWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PurchaseListSellerKey)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) { return bench::runWithWindows(argc, argv); }

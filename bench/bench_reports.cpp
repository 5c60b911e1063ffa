// The report fills over a shop of ten years (bench::prepareShopLedger: 1,000,000 ledger rows):
// the sales report (all goods, one goods item; this year and all dates), the stock report (all
// goods, one goods item), each beside the reports' row-by-row scan where that can finish, and the
// profit reports (a range of 2,000 invoice numbers, one invoice, this year and all dates). The
// date-range fills also over one month (1403/07/01 to 1403/07/30), which should take time in
// proportion to that month, not to the ledger; and those through their windows' print.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_report_print.h"
#include "bench_support.h"
#include "reports/stock/profit_report_window.h"
#include "reports/stock/sales_report_window.h"
#include "reports/stock/report_rules.h"
#include "reports/work_table.h"
#include "session/date_service.h"
#include "store/connection.h"
#include "store/datacontrol.h"

namespace {

using bench::ShopLedger;

const QString kThisYearFrom = QStringLiteral("1403/01/01");
const QString kToday = QStringLiteral("1403/10/01");
const QString kAllFrom = QStringLiteral("1300/01/01");
const QString kAllTo = QStringLiteral("1499/12/29");
const QString kMonthFrom = QStringLiteral("1403/07/01");
const QString kMonthTo = QStringLiteral("1403/07/30");

enum class Range { ThisYear, AllDates, OneMonth };
QString fromOf(Range r) { return r == Range::AllDates ? kAllFrom : (r == Range::OneMonth ? kMonthFrom : kThisYearFrom); }
QString toOf(Range r) { return r == Range::AllDates ? kAllTo : (r == Range::OneMonth ? kMonthTo : kToday); }

// The sales report as its Part scans: every t5 row read in table order and tested field by
// field, each row that passes added to t11 through a data control (in one transaction, which
// the scan itself does not have, so the scan is timed at its fastest).
int salesScan(const std::optional<QString>& goods, const QString& from, const QString& to) {
  const session::DateService dates;
  store::Transaction tx;
  store::DataControl work(store::File::Data, QStringLiteral("t11"));
  work.refresh();
  for (work.moveFirst(); !work.eof(); work.moveNext()) work.remove();
  store::DataControl ledger(store::File::Data, QStringLiteral("t5"));
  ledger.refresh();
  int copied = 0;
  const QString cda = dates.Shamsi();
  for (ledger.moveFirst(); !ledger.eof(); ledger.moveNext()) {
    if (goods && ledger.field(QStringLiteral("pn")).toString() != *goods) continue;
    if (ledger.field(QStringLiteral("off")).toInt() != 0 || ledger.field(QStringLiteral("tax")).toInt() != 0 ||
        ledger.field(QStringLiteral("khph")).toInt() != 2)
      continue;
    const QString da = ledger.field(QStringLiteral("da")).toString();
    if (dates.CompareDates(da, from) < 0 || dates.CompareDates(to, da) < 0) continue;
    work.addNew();
    work.setField(QStringLiteral("cda"), cda);
    for (const char* f : {"pn", "fn", "qu", "da", "mo"}) work.setField(QString::fromLatin1(f), ledger.field(QString::fromLatin1(f)));
    work.setField(QStringLiteral("sn"), ledger.field(QStringLiteral("bn")));
    work.setField(QStringLiteral("df"), from);
    work.setField(QStringLiteral("de"), to);
    work.update();
    ++copied;
  }
  tx.commit();
  return copied;
}

void BM_SalesFill(benchmark::State& state, bool allGoods, Range range) {
  bench::prepareShopLedger();
  const std::optional<QString> goods = allGoods ? std::nullopt : std::optional<QString>(ShopLedger::goodsName(17));
  for (auto _ : state)
    if (!reports::stock::fillSalesReport(goods, fromOf(range), toOf(range))) state.SkipWithError("fill failed");
}
BENCHMARK_CAPTURE(BM_SalesFill, all_goods_this_year, true, Range::ThisYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalesFill, all_goods_all_dates, true, Range::AllDates)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalesFill, all_goods_one_month, true, Range::OneMonth)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalesFill, one_goods_this_year, false, Range::ThisYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SalesFill, one_goods_all_dates, false, Range::AllDates)->Unit(benchmark::kMillisecond);

void BM_SalesScan(benchmark::State& state, bool allGoods, bool allDates) {
  bench::prepareShopLedger();
  const std::optional<QString> goods = allGoods ? std::nullopt : std::optional<QString>(ShopLedger::goodsName(17));
  for (auto _ : state) benchmark::DoNotOptimize(salesScan(goods, allDates ? kAllFrom : kThisYearFrom, allDates ? kAllTo : kToday));
}
BENCHMARK_CAPTURE(BM_SalesScan, all_goods_this_year, true, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_SalesScan, all_goods_all_dates, true, true)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StockFill(benchmark::State& state, bool allGoods) {
  bench::prepareShopLedger();
  const std::optional<QString> goods = allGoods ? std::nullopt : std::optional<QString>(ShopLedger::goodsName(17));
  for (auto _ : state)
    if (!reports::stock::fillStockReport(goods)) state.SkipWithError("fill failed");
}
BENCHMARK_CAPTURE(BM_StockFill, all_goods, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StockFill, one_goods, false)->Unit(benchmark::kMillisecond);

// The stock of one goods item as its Part scans (the all-goods scan repeats this for each of
// the 5,000 goods items, so it is not run).
void BM_StockScanOneGoods(benchmark::State& state) {
  bench::prepareShopLedger();
  const QString name = ShopLedger::goodsName(17);
  for (auto _ : state) {
    store::DataControl ledger(store::File::Data, QStringLiteral("t5"));
    ledger.refresh();
    double total = 0;
    for (ledger.moveFirst(); !ledger.eof(); ledger.moveNext())
      if (ledger.field(QStringLiteral("pn")).toString() == name) total += ledger.field(QStringLiteral("qu")).toDouble();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_StockScanOneGoods)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ProfitByNumbers(benchmark::State& state, int first, int last) {
  const ShopLedger& ledger = bench::prepareShopLedger();
  const int from = std::min(first, ledger.salesInvoices), to = std::min(last, ledger.salesInvoices);
  for (auto _ : state)
    if (!reports::stock::fillProfitByNumbers(QString::number(from), QString::number(to), from, to))
      state.SkipWithError("fill failed");
}
BENCHMARK_CAPTURE(BM_ProfitByNumbers, range_of_2000, 50'000, 51'999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProfitByNumbers, one_invoice, 50'000, 50'000)->Unit(benchmark::kMillisecond);

void BM_ProfitByDates(benchmark::State& state, Range range) {
  bench::prepareShopLedger();
  for (auto _ : state)
    if (!reports::stock::fillProfitByDates(fromOf(range), toOf(range))) state.SkipWithError("fill failed");
}
BENCHMARK_CAPTURE(BM_ProfitByDates, this_year, Range::ThisYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProfitByDates, all_dates, Range::AllDates)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProfitByDates, one_month, Range::OneMonth)->Unit(benchmark::kMillisecond);


// The sales and profit windows' print over one month; the month's reports are small, so the time
// is the fills'.

void BM_SalesPrintOneMonth(benchmark::State& state) {
  bench::prepareShopLedger();
  Form10 w;  // all goods
  benchprint::printOneMonth(state, w, kMonthFrom, kMonthTo);
}
BENCHMARK(BM_SalesPrintOneMonth)->Unit(benchmark::kMillisecond);

void BM_ProfitPrintOneMonth(benchmark::State& state) {
  bench::prepareShopLedger();
  Form18 w;
  w.Option2->click();  // by dates
  benchprint::printOneMonth(state, w, kMonthFrom, kMonthTo);
}
BENCHMARK(BM_ProfitPrintOneMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithWindows(argc, argv); }

// The account, person and marketer report fills and the cash totals over a shop of ten years
// (bench::prepareShopLedger: 1,000,000 ledger rows, 2,000 persons, 20 marketers); the statement
// of all persons over one month also through its window's print.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_report_print.h"
#include "bench_support.h"
#include "reports/accounts/statement_window.h"
#include "reports/accounts/account_report_rules.h"

namespace {

using bench::ShopLedger;
using reports::accounts::PartyKind;

const QString kThisYearFrom = QStringLiteral("1403/01/01");
const QString kToday = QStringLiteral("1403/10/01");
const QString kAllFrom = QStringLiteral("1300/01/01");
const QString kAllTo = QStringLiteral("1499/12/29");
const QString kMonthFrom = QStringLiteral("1403/07/01");
const QString kMonthTo = QStringLiteral("1403/07/30");

void BM_StatementAllPersons(benchmark::State& state, const QString& from, const QString& to) {
  bench::prepareShopLedger();
  for (auto _ : state)
    if (!reports::accounts::fillStatement(std::nullopt, from, to)) state.SkipWithError("fill failed");
}
BENCHMARK_CAPTURE(BM_StatementAllPersons, this_year, kThisYearFrom, kToday)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatementAllPersons, all_dates, kAllFrom, kAllTo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatementAllPersons, one_month, kMonthFrom, kMonthTo)->Unit(benchmark::kMillisecond);

void BM_StatementOnePersonAllDates(benchmark::State& state) {
  bench::prepareShopLedger();
  for (auto _ : state)
    if (!reports::accounts::fillStatement(ShopLedger::personName(17), kAllFrom, kAllTo))
      state.SkipWithError("fill failed");
}
BENCHMARK(BM_StatementOnePersonAllDates)->Unit(benchmark::kMillisecond);

void BM_PersonLines(benchmark::State& state, PartyKind kind) {
  bench::prepareShopLedger();
  for (auto _ : state)
    if (!reports::accounts::fillPersonLines(ShopLedger::personName(17), kind, kThisYearFrom, kToday))
      state.SkipWithError("fill failed");
}
BENCHMARK_CAPTURE(BM_PersonLines, sales, PartyKind::Sales)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PersonLines, purchases, PartyKind::Purchases)->Unit(benchmark::kMillisecond);

void BM_Marketer(benchmark::State& state, const QString& from, const QString& to) {
  bench::prepareShopLedger();
  for (auto _ : state)
    if (!reports::accounts::fillMarketerReport(ShopLedger::marketerName(3), from, to)) state.SkipWithError("fill failed");
}
BENCHMARK_CAPTURE(BM_Marketer, this_year, kThisYearFrom, kToday)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Marketer, one_month, kMonthFrom, kMonthTo)->Unit(benchmark::kMillisecond);

void BM_CashTotals(benchmark::State& state) {
  bench::prepareShopLedger();
  for (auto _ : state)
    if (!reports::accounts::cashTotals()) state.SkipWithError("read failed");
}
BENCHMARK(BM_CashTotals)->Unit(benchmark::kMillisecond);


// The statement of all persons printed from its window over one month; the month's report is
// small, so the time is the fill's.

void BM_StatementPrintOneMonth(benchmark::State& state) {
  bench::prepareShopLedger();
  Form11 w;  // all persons
  benchprint::printOneMonth(state, w, kMonthFrom, kMonthTo);
}
BENCHMARK(BM_StatementPrintOneMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithWindows(argc, argv); }

// The account, person and marketer report fills and the cash totals over a shop of ten years
// (bench::prepareShopLedger: 1,000,000 ledger rows, 2,000 persons, 20 marketers).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_support.h"
#include "reports/accounts/account_report_rules.h"

namespace {

using bench::ShopLedger;
using reports::accounts::PartyKind;

const QString kThisYearFrom = QStringLiteral("1403/01/01");
const QString kToday = QStringLiteral("1403/10/01");
const QString kAllFrom = QStringLiteral("1300/01/01");
const QString kAllTo = QStringLiteral("1499/12/29");

void BM_StatementAllPersonsThisYear(benchmark::State& state) {
  bench::prepareShopLedger();
  for (auto _ : state)
    if (!reports::accounts::fillStatement(std::nullopt, kThisYearFrom, kToday)) state.SkipWithError("fill failed");
}
BENCHMARK(BM_StatementAllPersonsThisYear)->Unit(benchmark::kMillisecond);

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

void BM_MarketerThisYear(benchmark::State& state) {
  bench::prepareShopLedger();
  for (auto _ : state)
    if (!reports::accounts::fillMarketerReport(ShopLedger::marketerName(3), kThisYearFrom, kToday))
      state.SkipWithError("fill failed");
}
BENCHMARK(BM_MarketerThisYear)->Unit(benchmark::kMillisecond);

void BM_CashTotals(benchmark::State& state) {
  bench::prepareShopLedger();
  for (auto _ : state)
    if (!reports::accounts::cashTotals()) state.SkipWithError("read failed");
}
BENCHMARK(BM_CashTotals)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

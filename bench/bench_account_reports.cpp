// The account, person and marketer report fills and the cash totals over a shop of ten years
// (bench::prepareShopLedger: 1,000,000 ledger rows, 2,000 persons, 20 marketers); the statement
// of all persons over one month also through its window's print.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <QFile>

#include "bench_support.h"
#include "platform/report_control.h"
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


// The window's print over one month, as the user waits: the click on print until the window is
// painted again, the report handed to a preview that shows nothing (the preview is timed on its
// own). The month's report is small, so the time is the fill's.
bool copyReportFiles() {
  for (const char* name : {"apsr.rpt", "ind.rpt", "ara.rpt"}) {
    const QString target = platform::reportFilePath(QStringLiteral("\\") + QLatin1String(name));
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(SHOP_SOURCE_DIR "/data/reports/") + QLatin1String(name), target)) return false;
  }
  return true;
}

void printOneMonth(benchmark::State& state, reports::ReportWindow& w, const QString& from, const QString& to) {
  if (!copyReportFiles()) return state.SkipWithError("no report files");
  int shown = 0;
  platform::ReportControl::setPreviewHandler([&shown](const platform::Report&) { ++shown; });
  w.show();
  w.Mask1->setText(from);
  w.Mask2->setText(to);
  bench::untilPainted(&w);
  for (auto _ : state) {
    w.Command1->click();
    bench::untilPainted(&w);
  }
  platform::ReportControl::setPreviewHandler({});
  if (shown != int(state.iterations())) state.SkipWithError("no report shown");
}

void BM_StatementPrintOneMonth(benchmark::State& state) {
  bench::prepareShopLedger();
  Form11 w;  // all persons
  printOneMonth(state, w, kMonthFrom, kMonthTo);
}
BENCHMARK(BM_StatementPrintOneMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runWithWindows(argc, argv); }

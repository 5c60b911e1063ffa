// The preview of a huge report: the sales report of all goods over all dates on a shop of ten
// years (about 500,000 rows), from the end of its fill to its first page painted, and the
// memory the program holds while it is shown. Beside it, the same report with every text of
// every row measured before the first page, as a preview that lays out the whole report does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "bench_support.h"
#include "platform/report_control.h"
#include "platform/report_engine.h"
#include "reports/stock/report_rules.h"
#include "reports/work_table.h"
#include "store/connection.h"
#include "ui/look.h"

namespace {

// Resident and peak resident memory of this process, in megabytes.
double memoryMb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(int(strlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

// Fills the all-dates sales report and reads it in the fill's transaction, as a print does.
std::optional<platform::Report> fillAndLoad() {
  reports::useReportFunctions();
  store::Transaction tx;
  if (!reports::stock::fillSalesReport(std::nullopt, QStringLiteral("1300/01/01"), QStringLiteral("1499/12/29")))
    return std::nullopt;
  std::optional<platform::Report> report = platform::Report::open(platform::reportFilePath(QStringLiteral("\\psr.rpt")));
  if (!tx.commit()) return std::nullopt;
  return report;
}

bool copyReportFile() {
  const QString target = platform::reportFilePath(QStringLiteral("\\psr.rpt"));
  QFile::remove(target);
  return QFile::copy(QStringLiteral(SHOP_SOURCE_DIR "/data/reports/psr.rpt"), target);
}

// From the rows of the fill in hand to the first page painted at screen size.
void firstPage(benchmark::State& state, bool measureEachText) {
  bench::prepareShopLedger();
  if (!copyReportFile()) return state.SkipWithError("no report file");
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<platform::Report> filled = fillAndLoad();  // the fill itself is its own benchmark
    if (!filled) return state.SkipWithError("fill failed");
    filled.reset();
    const double before = memoryMb("VmRSS:");
    state.ResumeTiming();
    // load(): the rows of the fill are read again here, as ReportControl::load() reads them.
    std::optional<platform::Report> report = platform::Report::open(platform::reportFilePath(QStringLiteral("\\psr.rpt")));
    QPrinter printer(QPrinter::HighResolution);
    report->preparePage(&printer);
    const platform::ReportPages pages(*report, &printer, measureEachText);
    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QRect full = printer.pageLayout().fullRectPixels(printer.resolution());
    p.scale(double(image.width()) / full.width(), double(image.height()) / full.height());
    pages.paint(p, 0);
    p.end();
    state.counters["rows"] = report->rows().count();
    state.counters["pages"] = pages.count();
    state.counters["rss_mb"] = memoryMb("VmRSS:");
    state.counters["held_mb"] = memoryMb("VmRSS:") - before;
    state.counters["peak_mb"] = memoryMb("VmHWM:");
  }
}
BENCHMARK_CAPTURE(firstPage, lazy, false)->Name("BM_PreviewFirstPage")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(firstPage, every_text, true)
    ->Name("BM_PreviewFirstPageMeasuringEveryText")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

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

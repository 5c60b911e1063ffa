// The preview of a huge report: the sales report of all goods over all dates on a shop of ten
// years (about 500,000 rows), from the end of its fill to its first page painted. Beside it,
// the same report with every text of every row measured before the first page, as a preview
// that lays out the whole report does. And the peak memory of a fresh process that fills the
// report, shows its preview and turns to its last page (this program again, with --show).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>

#include "bench_support.h"
#include "platform/report_control.h"
#include "platform/report_engine.h"
#include "reports/stock/report_rules.h"
#include "reports/work_table.h"
#include "store/connection.h"
#include "store/folder.h"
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
    state.counters["held_mb"] = memoryMb("VmRSS:") - before;
    state.counters["peak_mb"] = memoryMb("VmHWM:");
  }
}
BENCHMARK_CAPTURE(firstPage, lazy, false)->Name("BM_PreviewFirstPage")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(firstPage, every_text, true)
    ->Name("BM_PreviewFirstPageMeasuringEveryText")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

QString gProgram;

// The child: fills the report, reads it in the fill's transaction, lays it out on the
// preview's printer and paints its first and last pages, as the preview shows them.
int showChild(int argc, char** argv, const QString& folder) {
  QApplication app(argc, argv);
  ui::setupApplication(app);
  store::setProgramFolder(folder);
  std::optional<platform::Report> report = fillAndLoad();
  if (!report) return 1;
  QPrinter printer(QPrinter::HighResolution);
  report->preparePage(&printer);
  const platform::ReportPages pages(*report, &printer);
  QImage image(794, 1123, QImage::Format_RGB32);
  for (const int page : {0, pages.count() - 1}) {
    image.fill(Qt::white);
    QPainter p(&image);
    const QRect full = printer.pageLayout().fullRectPixels(printer.resolution());
    p.scale(double(image.width()) / full.width(), double(image.height()) / full.height());
    pages.paint(p, page);
  }
  std::printf("%d %.1f\n", report->rows().count(), memoryMb("VmHWM:"));
  return 0;
}

void BM_PreviewPeakMemory(benchmark::State& state) {
  bench::prepareShopLedger();
  if (!copyReportFile()) return state.SkipWithError("no report file");
  for (auto _ : state) {
    QProcess child;
    child.start(gProgram, {QStringLiteral("--show"), store::programFolder()});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) return state.SkipWithError("the report was not shown");
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    state.counters["rows"] = out.value(0).toDouble();
    state.counters["peak_mb"] = out.value(1).toDouble();
  }
}
BENCHMARK(BM_PreviewPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && qstrcmp(argv[1], "--show") == 0) return showChild(argc, argv, QString::fromLocal8Bit(argv[2]));
  QApplication app(argc, argv);
  ui::setupApplication(app);
  gProgram = QCoreApplication::applicationFilePath();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

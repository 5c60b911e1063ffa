// The preview of a huge report: the sales report of all goods over all dates on a shop of ten
// years (about 560,000 work-table rows, 20,000 pages), through the real sales report window:
// from the click on its print button (the fill of the work table included) to the preview's
// first page painted. Beside it, the report laid out with every text of every row measured
// before the first page, as a preview that lays out the whole report does. And the memory of a
// fresh process that prints the report from the window, turns to the preview's last page and
// closes the preview (this program again, with --show): resident before the print, with the
// first and the last page shown, after the preview is closed, and the peak.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <ctime>

#include "bench_report_print.h"
#include "bench_support.h"
#include "platform/report_control.h"
#include "platform/report_engine.h"
#include "reports/stock/report_rules.h"
#include "reports/stock/sales_report_window.h"
#include "reports/work_table.h"
#include "store/connection.h"
#include "store/folder.h"
#include "ui/action.h"
#include "ui/look.h"

namespace {

const QString kAllFrom = QStringLiteral("1300/01/01");
const QString kAllTo = QStringLiteral("1499/12/29");

// Resident and peak resident memory of this process, in megabytes.
double memoryMb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(int(strlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool copyReportFiles() { return benchprint::copyReportFiles({"psr.rpt", "apsr.rpt"}); }

// The sales report window, all goods over all dates.
void chooseAllGoodsAllDates(Form10& window) {
  window.show();
  window.Check1->setChecked(true);
  window.Mask1->setText(kAllFrom);
  window.Mask2->setText(kAllTo);
  QApplication::processEvents();
}

// Runs act on the report preview once it is up, from its own event loop.
void whenPreviewUp(const std::function<void(QWidget*)>& act) {
  auto* poll = new QTimer;
  poll->setInterval(1);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->objectName() != QStringLiteral("reportPreview") || !w->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(w);
  });
  poll->start();
}

// From the click on print to the preview's first page painted.
void BM_PreviewFromPrintClick(benchmark::State& state) {
  bench::prepareShopLedger();
  if (!copyReportFiles()) return state.SkipWithError("no report file");
  Form10 window;
  chooseAllGoodsAllDates(window);
  double cpu = 0;
  int pages = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    double seconds = -1;
    whenPreviewUp([&](QWidget* preview) {
      bench::untilPainted(preview);
      seconds = clock.nsecsElapsed() / 1e9;
      cpu += cpuMs();
      if (auto* number = preview->findChild<QWidget*>(QStringLiteral("pageNumber")))
        pages = number->property("maximum").toInt();
      static_cast<QDialog*>(preview)->reject();
    });
    cpu -= cpuMs();
    clock.start();
    window.Command1->click();
    if (seconds < 0) return state.SkipWithError("no preview");
    state.SetIterationTime(seconds);
  }
  state.counters["cpu_ms"] = cpu / double(state.iterations());
  state.counters["pages_known_at_first_paint"] = pages;
}
BENCHMARK(BM_PreviewFromPrintClick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Fills the all-dates sales report and reads it in the fill's transaction, as a print does.
std::optional<platform::Report> fillAndLoad() {
  reports::useReportFunctions();
  store::Transaction tx;
  if (!reports::stock::fillSalesReport(std::nullopt, kAllFrom, kAllTo)) return std::nullopt;
  std::optional<platform::Report> report =
      platform::Report::open(platform::reportFilePath(QStringLiteral("\\apsr.rpt")));
  if (!tx.commit()) return std::nullopt;
  return report;
}

// The whole report laid out, every text measured, before its first page is painted.
void BM_PreviewFirstPageMeasuringEveryText(benchmark::State& state) {
  bench::prepareShopLedger();
  if (!copyReportFiles()) return state.SkipWithError("no report file");
  for (auto _ : state) {
    std::optional<platform::Report> report = fillAndLoad();
    if (!report) return state.SkipWithError("fill failed");
    QPrinter printer(QPrinter::HighResolution);
    report->preparePage(&printer);
    const platform::ReportPages pages(*report, &printer, /*measureEachText=*/true);
    state.counters["pages"] = pages.count();
    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QRect full = printer.pageLayout().fullRectPixels(platform::ReportPages::resolution());
    p.scale(double(image.width()) / full.width(), double(image.height()) / full.height());
    pages.paint(p, 0);
    p.end();
    state.counters["rows"] = report->rows().count();
  }
}
BENCHMARK(BM_PreviewFirstPageMeasuringEveryText)->Unit(benchmark::kMillisecond)->Iterations(1);

QString gProgram;

// The child: prints the report from the window, turns the preview to its last page and closes
// it. Prints: rows, then resident MB before the print, with the first page shown, with the last
// page shown, after the preview is closed, and the peak.
int showChild(int argc, char** argv, const QString& folder) {
  ui::Application app(argc, argv);
  ui::setupApplication(app);
  store::setProgramFolder(folder);
  session::DateService::setFixedToday(QStringLiteral("1403/10/01"));
  Form10 window;
  chooseAllGoodsAllDates(window);
  const double before = memoryMb("VmRSS:");
  double first = 0, last = 0;
  whenPreviewUp([&](QWidget* preview) {
    bench::untilPainted(preview);
    first = memoryMb("VmRSS:");
    for (QAction* a : preview->findChildren<QAction*>())
      if (a->objectName() == QStringLiteral("lastPage")) a->trigger();
    bench::untilPainted(preview);
    last = memoryMb("VmRSS:");
    static_cast<QDialog*>(preview)->reject();
  });
  window.Command1->click();
  QApplication::processEvents();
  const double after = memoryMb("VmRSS:");
  const int rows = store::scalar(store::File::Data, QStringLiteral("SELECT COUNT(*) FROM t11")).toInt();
  std::printf("%d %.1f %.1f %.1f %.1f %.1f\n", rows, before, first, last, after, memoryMb("VmHWM:"));
  return 0;
}

void BM_PreviewPeakMemory(benchmark::State& state) {
  bench::prepareShopLedger();
  if (!copyReportFiles()) return state.SkipWithError("no report file");
  for (auto _ : state) {
    QProcess child;
    child.start(gProgram, {QStringLiteral("--show"), store::programFolder()});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) return state.SkipWithError("the report was not shown");
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    state.counters["rows"] = out.value(0).toDouble();
    state.counters["before_mb"] = out.value(1).toDouble();
    state.counters["first_page_mb"] = out.value(2).toDouble();
    state.counters["last_page_mb"] = out.value(3).toDouble();
    state.counters["closed_mb"] = out.value(4).toDouble();
    state.counters["peak_mb"] = out.value(5).toDouble();
  }
}
BENCHMARK(BM_PreviewPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && qstrcmp(argv[1], "--show") == 0) return showChild(argc, argv, QString::fromLocal8Bit(argv[2]));
  ui::Application app(argc, argv);
  ui::setupApplication(app);
  gProgram = QCoreApplication::applicationFilePath();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

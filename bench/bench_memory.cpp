// The program's peak memory over a large shop: a ledger of 1,000,000 movement rows and 100,000
// goods. The program signs in as the delivered user (and reads ahead after it, as the program
// does), opens the goods window from its menu item and the goods picker from the goods window,
// then the sales report window, and prints the sales report of all goods over all dates (the
// biggest report: about 667,000 rows), as a user does.
// It reports the largest resident size the process reached (getrusage) after each step, and the
// resident size back at the main window after the goods window closed, with the report's preview
// open (its last page shown), after the preview is closed, and back at the main window after the
// report window closed.
// The data file is made by a child process beforehand, so making it does not count.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "app/read_ahead.h"
#include "app/windows.h"
#include "base/resources.h"
#include "bench_support.h"
#include "masterdata/goods_picker.h"
#include "masterdata/goods_window.h"
#include "reports/stock/sales_report_window.h"
#include "shell/main_window.h"
#include "shell/signin_window.h"
#include "store/read_ahead.h"
#include "ui/action.h"
#include "ui/grid.h"
#include "ui/look.h"

namespace {

constexpr int kLedgerRows = 1'000'000;
constexpr int kGoods = 100'000;
constexpr int kPersons = 2'000;

// The resident size now, in megabytes.
double residentMegabytes() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Lets the event loop run for ms milliseconds (activations, paints).
void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs act on the active modal window named name once it is up, from the event loop.
void whenActive(const QString& name, const std::function<void(QWidget*)>& act) {
  QTimer::singleShot(20, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->objectName() == name && w->isVisible()) act(w);
    else whenActive(name, act);
  });
}

void BM_PeakMemorySignedIn(benchmark::State& state) {
  for (auto _ : state) {
    const store::ReadAhead::Scope readAhead;
    Form3 signIn;
    app::readAheadAfterSignIn(signIn);
    Form1* main = nullptr;
    QObject::connect(&signIn, &Form3::mainWindowOpened, [&](QWidget* w) { main = static_cast<Form1*>(w); });
    signIn.show();
    signIn.Text1->setText(QStringLiteral("Admin"));
    signIn.Text2->setText(QStringLiteral("admin"));
    signIn.Command1_Click();
    if (!main) {
      state.SkipWithError("sign-in failed");
      return;
    }
    settle(100);
    state.counters["signed_in_MB"] = peakMegabytes();

    int goodsRows = 0, pickerRows = 0;
    whenActive(QStringLiteral("Form4"), [&](QWidget* w) {
      auto* goods = static_cast<Form4*>(w);
      settle(100);
      goodsRows = ui::rows(goods->df) - 1;
      state.counters["goods_window_MB"] = peakMegabytes();
      whenActive(QStringLiteral("Form14"), [&, goods](QWidget* p) {
        auto* picker = static_cast<Form14*>(p);
        settle(100);
        pickerRows = ui::rows(picker->df) - 1;
        state.counters["picker_MB"] = peakMegabytes();
        picker->close();
        goods->close();
      });
      goods->Command5->click();
    });
    main->openWindow(QStringLiteral("aaaa"));
    // Back at the main window: the goods window's grid and the picker's list are kept.
    state.counters["goods_closed_MB"] = residentMegabytes();

    // The sales report of all goods over all dates, its preview turned to the last page.
    bool previewShown = false;
    whenActive(QStringLiteral("Form10"), [&](QWidget* w) {
      auto* report = static_cast<Form10*>(w);
      report->Check1->setChecked(true);
      report->Mask1->setText(QStringLiteral("1300/01/01"));
      report->Mask2->setText(QStringLiteral("1499/12/29"));
      whenActive(QStringLiteral("reportPreview"), [&](QWidget* preview) {
        settle(100);
        for (QAction* a : preview->findChildren<QAction*>())
          if (a->objectName() == QStringLiteral("lastPage")) a->trigger();
        settle(100);
        previewShown = true;
        state.counters["report_preview_MB"] = residentMegabytes();
        static_cast<QDialog*>(preview)->reject();
      });
      report->Command1->click();
      settle(100);
      state.counters["preview_closed_MB"] = residentMegabytes();
      report->close();
    });
    main->openWindow(QStringLiteral("cc"));
    state.counters["report_closed_MB"] = residentMegabytes();
    if (!previewShown) {
      state.SkipWithError("the report preview did not open");
      return;
    }
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["goods_rows"] = goodsRows;
    state.counters["picker_rows"] = pickerRows;
    main->hide();
    main->deleteLater();
  }
}

}  // namespace

BENCHMARK(BM_PeakMemorySignedIn)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir folder;
  // The data files are made in a child process: their making does not count towards the peak.
  const pid_t child = fork();
  if (child == 0) {
    QCoreApplication maker(argc, argv);
    store::createUsersFile(folder.filePath(QStringLiteral("l.mdb")));
    bench::makeDataFile(folder.path(), {bench::goods(kGoods), bench::ledger(kLedgerRows, kGoods, kPersons)});
    _exit(0);  // the folder belongs to the parent
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || status != 0) return 1;
  store::setProgramFolder(folder.path());
  const QDir reports(QStringLiteral(SHOP_SOURCE_DIR "/data/reports"));
  for (const QString& name : reports.entryList({QStringLiteral("*.rpt")}, QDir::Files))
    QFile::copy(reports.filePath(name), folder.filePath(name));

  ui::Application app(argc, argv);
  base::loadResources();
  ui::setupApplication(app);
  app::registerWindows();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

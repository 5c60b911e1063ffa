// The first opening in a run of the two invoice windows and the two invoice lists over a shop of
// ten years (bench::prepareShopLedger: 1,000,000 ledger rows, skewed), as a user meets it: a new
// process goes through the program's start steps (those of src/app/main.cpp), signs in, and 1.5 s
// after the main window shows opens the window from its menu item. The time runs from the menu
// item until the window's grid is painted. With the data file in memory, and with it dropped from
// the page cache before the process starts (as after a boot). Each run is a process of its own
// (this program started again with --open), so each opening is the first of its process; the
// window is then opened a second time in the same process, a later opening (the counter later_ms).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "app/read_ahead.h"
#include "app/windows.h"
#include "base/resources.h"
#include "bench_support.h"
#include "shell/main_window.h"
#include "shell/signin_window.h"
#include "store/folder.h"
#include "store/maker.h"
#include "store/read_ahead.h"
#include "store/temp_files.h"
#include "ui/look.h"
#include "ui/message.h"
#include "ui/wait_cursor.h"

namespace {

QString gProgram;

constexpr int kAfterSignInMs = 1500;

// Stops the clock at the first paint of the grid (or of a widget inside it) of the window named
// form, and puts the window away (without its closing step, so that nothing is asked).
class GridPainted : public QObject {
 public:
  GridPainted(const QString& form, const QElapsedTimer& clock) : form_(form), clock_(clock) {}
  double ms = -1;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || ms >= 0 || !clock_.isValid()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window()->objectName() != form_) return false;
    for (QWidget* p = w; p && p != w->window(); p = p->parentWidget()) {
      if (p->objectName() == QLatin1String("df")) {
        ms = clock_.nsecsElapsed() / 1e6;
        QPointer<QDialog> window = qobject_cast<QDialog*>(w->window());
        QTimer::singleShot(0, [window] {
          if (window) window->done(0);
        });
        break;
      }
    }
    return false;
  }

 private:
  QString form_;
  const QElapsedTimer& clock_;
};

// The child: the program's start, the sign-in, and after the pause the menu item; then the item
// again, a later opening. Prints the milliseconds from the item to the grid painted, of the first
// opening and of the later one.
int openChild(int argc, char** argv, const QString& folder, const QString& item, const QString& form) {
  QApplication app(argc, argv);
  store::setProgramFolder(folder);
  base::loadResources();
  ui::setupApplication(app);
  app::registerWindows();
  ui::showWaitCursorWhileStoreWaits();
  ui::setMessageHook([](const QString&, int, const QString&) { return ui::Answer::Ok; });
  const store::RunningCopy runningCopy;
  const store::ReadAhead::Scope readAhead;
  Form3 signIn;
  app::readAheadAfterSignIn(signIn);
  Form1* main = nullptr;
  QObject::connect(&signIn, &Form3::mainWindowOpened, [&](QWidget* w) { main = static_cast<Form1*>(w); });
  signIn.show();
  QApplication::processEvents();
  signIn.Text1->setText(QStringLiteral("Admin"));
  signIn.Text2->setText(QStringLiteral("admin"));
  signIn.Command1_Click();
  if (!main || !main->item(item)) {
    std::printf("no-main-window\n");
    return 1;
  }
  QElapsedTimer clock;
  GridPainted first(form, clock), later(form, clock);
  QTimer::singleShot(kAfterSignInMs, [&] {
    app.installEventFilter(&first);
    clock.start();
    main->item(item)->trigger();  // returns once the window is put away
    app.removeEventFilter(&first);
    QApplication::processEvents();
    app.installEventFilter(&later);
    clock.start();
    main->item(item)->trigger();
    QCoreApplication::exit(0);
  });
  app.exec();
  std::printf("%f %f\n", first.ms, later.ms);
  std::fflush(stdout);
  return 0;
}

// The data file's pages written to disk, then in memory again (read through once) or dropped
// from the page cache.
bool placeDataFile(const QString& path, bool inMemory) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  if (inMemory) {
    static char buffer[1 << 20];
    while (ok) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) {
        ok = n == 0;
        break;
      }
    }
  } else {
    ok = ok && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
  }
  ::close(fd);
  return ok;
}

void firstOpen(benchmark::State& state, const char* item, const char* form, bool afterBoot) {
  bench::prepareShopLedger();
  const QString folder = store::programFolder();
  const QString users = QDir(folder).filePath(QStringLiteral("l.mdb"));
  if (!QFile::exists(users) && !store::createUsersFile(users)) return state.SkipWithError("no users file");
  const QString data = QDir(folder).filePath(QStringLiteral("data.mdb"));
  for (auto _ : state) {
    if (!placeDataFile(data, !afterBoot)) return state.SkipWithError("the data file could not be placed");
    QProcess child;
    child.start(gProgram, {QStringLiteral("--open"), folder, QString::fromLatin1(item), QString::fromLatin1(form)});
    if (!child.waitForFinished(60000)) return state.SkipWithError("the program did not end");
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    bool ok = out.size() == 2, okLater = false;
    const double ms = out.value(0).toDouble(&ok), laterMs = out.value(1).toDouble(&okLater);
    if (!ok || !okLater || ms < 0 || laterMs < 0) return state.SkipWithError("the window was not painted");
    state.SetIterationTime(ms / 1e3);
    state.counters["later_ms"] = laterMs;
  }
}

void BM_FirstOpen(benchmark::State& state, const char* item, const char* form, bool afterBoot) {
  firstOpen(state, item, form, afterBoot);
}
BENCHMARK_CAPTURE(BM_FirstOpen, sales_window, "b9", "Form16", false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_FirstOpen, sales_window_after_boot, "b9", "Form16", true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_FirstOpen, purchase_window, "b5", "Form5", false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_FirstOpen, purchase_window_after_boot, "b5", "Form5", true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_FirstOpen, sales_list, "b8", "Form28", false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_FirstOpen, sales_list_after_boot, "b8", "Form28", true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_FirstOpen, purchase_list, "b4", "Form27", false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_FirstOpen, purchase_list_after_boot, "b4", "Form27", true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 5 && qstrcmp(argv[1], "--open") == 0)
    return openChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     QString::fromLocal8Bit(argv[4]));
  QCoreApplication app(argc, argv);
  gProgram = QCoreApplication::applicationFilePath();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

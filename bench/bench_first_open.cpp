// The first opening in a run of the two invoice windows and the two invoice lists over a shop of
// ten years (bench::prepareShopLedger: 1,000,000 ledger rows, skewed), as a user meets it: a new
// process goes through the program's start steps (those of src/app/main.cpp), signs in, and 1.5 s
// after the main window shows opens the window from its menu item. The time runs from the menu
// item until the window's grid is painted. With the data file in memory, and with it dropped from
// the page cache before the process starts (as after a boot). Each run is a process of its own
// (this program started again with --open), so each opening is the first of its process; the
// window is then opened a second time in the same process, a later opening (the counter later_ms).
//
// Beside another till: a second copy of the program saves sales invoices one after another, without
// pause, while each run signs in, reads ahead and opens the window. Over 16 sign-ins: the median
// first opening (the time), the worst one (worst_ms), and that till's longest save during the
// reading ahead (from the sign-in to the first opening: save_ahead_ms) against its longest save
// while no run is under way (save_alone_ms).
//
// Beside a till killed as it commits: the same till, told some tens of milliseconds after each
// sign-in, stops its next commit once the invoice's pages are in the data file and before its
// journal is deleted, and is killed there (SIGKILL), leaving a hot journal, which holds off the run's
// reader ahead, a read-only connection, until a connection with write access rolls it back (the
// run's own, or the till's); the till is started again at once, and its first reading rolls the
// journal back unless the run did. Over 16 sign-ins: the median first opening (the time), the worst
// one (worst_ms), and how many of the sign-ins met a hot journal left beside the file (hot_journals:
// the journal, its header whole, found after the kill).
//
// Beside a till killed as it commits and left down: the same kill, but the till is not started
// again until the run is over, so nothing but the run itself reads the file between the kill and
// the first opening (a clerk who signed in and waits); the same figures.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include "app/read_ahead.h"
#include "app/windows.h"
#include "base/resources.h"
#include "bench_support.h"
#include "ledger/invoice_writes.h"
#include "shell/main_window.h"
#include "shell/signin_window.h"
#include "store/folder.h"
#include "store/maker.h"
#include "store/read_ahead.h"
#include "store/temp_files.h"
#include "ui/action.h"
#include "ui/look.h"
#include "ui/message.h"
#include "ui/wait_cursor.h"

namespace {

QString gProgram;

constexpr int kAfterSignInMs = 1500;
constexpr int kKillAfterSignInMs = 30;  // the till beside is told to stop in its next commit

// The monotonic clock every process of the benchmark shares, in nanoseconds.
qint64 nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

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
// opening and of the later one, then the moments (nowNs) of the sign-in and of the first item. With
// a till's process id, tells that till (SIGUSR1) kKillAfterSignInMs after the sign-in to stop in its
// next commit.
int openChild(int argc, char** argv, const QString& folder, const QString& item, const QString& form, pid_t till) {
  ui::Application app(argc, argv);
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
  qint64 signedInNs = 0, openedNs = 0;
  QObject::connect(&signIn, &Form3::mainWindowOpened, [&](QWidget* w) {
    main = static_cast<Form1*>(w);
    signedInNs = nowNs();
    if (till > 0) QTimer::singleShot(kKillAfterSignInMs, [till] { ::kill(till, SIGUSR1); });
  });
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
    openedNs = nowNs();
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
  std::printf("%f %f %lld %lld\n", first.ms, later.ms, static_cast<long long>(signedInNs),
              static_cast<long long>(openedNs));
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

// One run of the program (a child process) that signs in and opens the item: its first and later
// opening, the moments of its sign-in and of its first opening, and when the process began and
// ended. An empty error when the window was painted.
struct Run {
  QString error;
  double firstMs = -1, laterMs = -1;
  qint64 signedInNs = 0, openedNs = 0, startNs = 0, endNs = 0;
};

// more: the program's further arguments; meanwhile, when given, runs once the program was started,
// while it runs.
Run runOnce(const QString& folder, const char* item, const char* form, const QStringList& more = {},
            const std::function<void()>& meanwhile = {}) {
  Run run;
  QProcess child;
  run.startNs = nowNs();
  const QStringList arguments{QStringLiteral("--open"), folder, QString::fromLatin1(item), QString::fromLatin1(form)};
  child.start(gProgram, arguments + more);
  if (meanwhile) meanwhile();
  if (!child.waitForFinished(60000)) {
    run.error = QStringLiteral("the program did not end");
    return run;
  }
  run.endNs = nowNs();
  const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
  bool ok[4] = {};
  run.firstMs = out.value(0).toDouble(&ok[0]);
  run.laterMs = out.value(1).toDouble(&ok[1]);
  run.signedInNs = out.value(2).toLongLong(&ok[2]);
  run.openedNs = out.value(3).toLongLong(&ok[3]);
  if (out.size() != 4 || !std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || run.firstMs < 0 ||
      run.laterMs < 0)
    run.error = QStringLiteral("the window was not painted");
  return run;
}

// The program folder of the shop ledger, with its users file; empty when it cannot be made.
QString shopFolder() {
  bench::prepareShopLedger();
  const QString folder = store::programFolder();
  const QString users = QDir(folder).filePath(QStringLiteral("l.mdb"));
  if (!QFile::exists(users) && !store::createUsersFile(users)) return QString();
  return folder;
}

void firstOpen(benchmark::State& state, const char* item, const char* form, bool afterBoot) {
  const QString folder = shopFolder();
  if (folder.isEmpty()) return state.SkipWithError("no users file");
  const QString data = QDir(folder).filePath(QStringLiteral("data.mdb"));
  for (auto _ : state) {
    if (!placeDataFile(data, !afterBoot)) return state.SkipWithError("the data file could not be placed");
    const Run run = runOnce(folder, item, form);
    if (!run.error.isEmpty()) return state.SkipWithError(qPrintable(run.error));
    state.SetIterationTime(run.firstMs / 1e3);
    state.counters["later_ms"] = run.laterMs;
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

// The other till: a copy of the program that saves sales invoices one after another without pause,
// as its window does (the new number, two lines, the save), until the file stopFile(out) is made.
// Writes one line to the file `out` per save: the moments (nowNs) the save began and ended.
QString stopFile(const QString& out) { return out + QStringLiteral(".stop"); }

// Told (SIGUSR1), the till stops in its next commit of the data file where a kill leaves the journal
// hot: the pages written into the file, the journal not yet deleted. It says so on its output, a
// line "committing", and waits there to be killed.
volatile sig_atomic_t gStopInNextCommit = 0;
sqlite3_vfs gTillVfs;
int (*gDeleteFile)(sqlite3_vfs*, const char*, int) = nullptr;

int deleteUnlessStopping(sqlite3_vfs* vfs, const char* name, int syncDir) {
  if (gStopInNextCommit && QByteArray(name).endsWith("data.mdb-journal")) {
    static const char kCommitting[] = "committing\n";
    if (::write(STDOUT_FILENO, kCommitting, sizeof kCommitting - 1) < 0) ::_exit(1);
    for (;;) ::pause();
  }
  return gDeleteFile(vfs, name, syncDir);
}

// The default file system of SQLite, every connection of the till's made after this call, with its
// journal's deletion watched.
void stopInACommitWhenTold() {
  gTillVfs = *sqlite3_vfs_find(nullptr);
  gDeleteFile = gTillVfs.xDelete;
  gTillVfs.zName = "till";
  gTillVfs.xDelete = &deleteUnlessStopping;
  sqlite3_vfs_register(&gTillVfs, 1);
  ::signal(SIGUSR1, [](int) { gStopInNextCommit = 1; });
}

int saveChild(int argc, char** argv, const QString& folder, const QString& out) {
  stopInACommitWhenTold();
  QCoreApplication app(argc, argv);
  store::setProgramFolder(folder);
  const store::RunningCopy runningCopy;
  QFile file(out);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return 1;
  for (int i = 0; !QFile::exists(stopFile(out)); ++i) {
    ledger::Rebuild r;
    const std::optional<QString> number = ledger::takeNewNumber(r.headers);
    if (!number || number->isEmpty()) return 1;
    r.number = *number;
    r.date = QStringLiteral("1403/10/01");
    r.party = bench::ShopLedger::personName(i % bench::ShopLedger::kPersons);
    r.discount = true;
    r.discountPercent = QStringLiteral("5");
    r.tax = true;
    r.taxPercent = QStringLiteral("9");
    for (int n = 1; n <= 2; ++n) {
      ledger::NewLine line;
      line.invoice = r;
      line.goods = bench::ShopLedger::goodsName((i * 2 + n) % bench::ShopLedger::kGoods);
      line.qu = -n;
      line.m = 1000.0;
      line.mo = 1000.0 * n;
      line.ba = 1000.0 * n;
      line.ra = 0.0;
      QList<qint64> shown;  // the window shows its own rows
      for (const ledger::Row& row : ledger::invoiceRows(r.number, ledger::kind::Sale)) shown << row.id;
      line.shownWithoutHeader = shown;
      if (!ledger::addLine(line, &r.number).ok()) return 1;
    }
    ledger::SavedInvoice saved{r};
    saved.headerShown = false;
    const qint64 began = nowNs();
    if (ledger::saveInvoice(saved) != ledger::SaveOutcome::Added) return 1;
    const qint64 ended = nowNs();
    ledger::releaseNumber(r.headers, r.number);
    file.write(QByteArray::number(began) + ' ' + QByteArray::number(ended) + '\n');
  }
  return 0;
}

// The longest save of the file the save child writes whose time meets one of the spans (from, to),
// and the longest that meets none of them and lies within (first, last); in milliseconds.
struct SaveWaits {
  double during = 0, outside = 0;
};
SaveWaits saveWaits(const QString& out, const QList<QPair<qint64, qint64>>& spans,
                    const QList<QPair<qint64, qint64>>& busy, qint64 first, qint64 last) {
  SaveWaits waits;
  QFile file(out);
  if (!file.open(QIODevice::ReadOnly)) return waits;
  auto meets = [](qint64 began, qint64 ended, const QList<QPair<qint64, qint64>>& list) {
    return std::any_of(list.begin(), list.end(), [&](const auto& s) { return began < s.second && ended > s.first; });
  };
  while (!file.atEnd()) {
    const QList<QByteArray> line = file.readLine().trimmed().split(' ');
    if (line.size() != 2) continue;
    const qint64 began = line[0].toLongLong(), ended = line[1].toLongLong();
    const double ms = (ended - began) / 1e6;
    if (meets(began, ended, spans)) waits.during = std::max(waits.during, ms);
    else if (!meets(began, ended, busy) && began >= first && ended <= last) waits.outside = std::max(waits.outside, ms);
  }
  return waits;
}

constexpr int kSignInsBesideSaves = 16;
constexpr int kAloneMs = 2000;  // the other till saving alone before the first sign-in

void firstOpenBesideSaves(benchmark::State& state, const char* item, const char* form) {
  const QString folder = shopFolder();
  if (folder.isEmpty()) return state.SkipWithError("no users file");
  const QString data = QDir(folder).filePath(QStringLiteral("data.mdb"));
  const QString out = QDir(folder).filePath(QStringLiteral("saves.txt"));
  for (auto _ : state) {
    QFile::remove(out);
    QFile::remove(stopFile(out));
    QProcess saver;
    saver.start(gProgram, {QStringLiteral("--save"), folder, out});
    if (!saver.waitForStarted()) return state.SkipWithError("the other till did not start");
    // Its first save (after its own first look at the ledger), then a while alone.
    for (int i = 0; i < 600 && QFileInfo(out).size() == 0; ++i) QThread::msleep(50);
    if (QFileInfo(out).size() == 0) return state.SkipWithError("the other till saved nothing");
    const qint64 aloneFrom = nowNs();
    QThread::msleep(kAloneMs);
    QList<double> firsts;
    QList<QPair<qint64, qint64>> readingAhead, runs;
    for (int i = 0; i < kSignInsBesideSaves; ++i) {
      if (!placeDataFile(data, true)) return state.SkipWithError("the data file could not be placed");
      const Run run = runOnce(folder, item, form);
      if (!run.error.isEmpty()) return state.SkipWithError(qPrintable(run.error));
      firsts << run.firstMs;
      readingAhead << qMakePair(run.signedInNs, run.openedNs);
      runs << qMakePair(run.startNs, run.endNs);
    }
    const qint64 last = nowNs();
    QFile(stopFile(out)).open(QIODevice::WriteOnly);
    // Still saving until told to stop: it saved every invoice.
    if (!saver.waitForFinished(60000) || saver.exitStatus() != QProcess::NormalExit || saver.exitCode() != 0)
      return state.SkipWithError("the other till stopped saving");
    std::sort(firsts.begin(), firsts.end());
    state.SetIterationTime(firsts[firsts.size() / 2] / 1e3);
    state.counters["worst_ms"] = firsts.last();
    const SaveWaits waits = saveWaits(out, readingAhead, runs, aloneFrom, last);
    state.counters["save_ahead_ms"] = waits.during;
    state.counters["save_alone_ms"] = waits.outside;
  }
}

void BM_FirstOpenBesideSaves(benchmark::State& state, const char* item, const char* form) {
  firstOpenBesideSaves(state, item, form);
}
BENCHMARK_CAPTURE(BM_FirstOpenBesideSaves, sales_window, "b9", "Form16")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstOpenBesideSaves, purchase_window, "b5", "Form5")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstOpenBesideSaves, sales_list, "b8", "Form28")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstOpenBesideSaves, purchase_list, "b4", "Form27")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Whether a rollback journal stands beside the data file, its header whole: a copy's write
// neither committed nor rolled back.
bool hotJournalLeft(const QString& data) {
  QFile journal(data + QStringLiteral("-journal"));
  const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");  // a rollback journal's header begins so
  constexpr qint64 kHeader = 28;
  return journal.open(QIODevice::ReadOnly) && journal.size() >= kHeader && journal.read(magic.size()) == magic;
}

// The other till started; none when it did not start.
std::unique_ptr<QProcess> startTill(const QString& folder, const QString& out) {
  QFile::remove(out);
  auto till = std::make_unique<QProcess>();
  till->start(gProgram, {QStringLiteral("--save"), folder, out});
  if (!till->waitForStarted()) return nullptr;
  return till;
}

// Whether the till writing to out has made its first save, after its own first look at the ledger
// (waited for up to 30 s).
bool firstSaveMade(const QString& out) {
  for (int i = 0; i < 600 && QFileInfo(out).size() == 0; ++i) QThread::msleep(50);
  return QFileInfo(out).size() > 0;
}

// restarted: the till is started again at once after its kill, and its first reading rolls the
// journal back; otherwise it stays down until the run is over (started again before the next
// sign-in), and nothing but the run reads the file meanwhile.
void firstOpenBesideKilledTill(benchmark::State& state, const char* item, const char* form, bool restarted) {
  const QString folder = shopFolder();
  if (folder.isEmpty()) return state.SkipWithError("no users file");
  const QString data = QDir(folder).filePath(QStringLiteral("data.mdb"));
  const QString out = QDir(folder).filePath(QStringLiteral("saves.txt"));
  for (auto _ : state) {
    QFile::remove(stopFile(out));
    std::unique_ptr<QProcess> till;
    QList<double> firsts;
    int hotJournals = 0;
    for (int i = 0; i < kSignInsBesideSaves; ++i) {
      if (!till) {
        till = startTill(folder, out);
        if (!till || !firstSaveMade(out)) return state.SkipWithError("the other till saved nothing");
      }
      if (!placeDataFile(data, true)) return state.SkipWithError("the data file could not be placed");
      bool killed = false;
      const Run run = runOnce(folder, item, form, {QString::number(till->processId())}, [&] {
        // Killed in the commit it stopped in, told by the run some tens of milliseconds after its
        // sign-in; then started again at once, as the shop would, or left down.
        while (!till->canReadLine() && till->waitForReadyRead(10000)) {
        }
        if (till->readLine().trimmed() != "committing") return;
        till->kill();
        till->waitForFinished();
        if (hotJournalLeft(data)) ++hotJournals;
        till = restarted ? startTill(folder, out) : nullptr;
        killed = true;
      });
      if (!run.error.isEmpty()) return state.SkipWithError(qPrintable(run.error));
      if (!killed) return state.SkipWithError("the other till was not killed in a commit");
      // Saving again before the next sign-in.
      if (restarted && (!till || !firstSaveMade(out)))
        return state.SkipWithError("the other till saved nothing after its start");
      firsts << run.firstMs;
    }
    if (till) {
      QFile(stopFile(out)).open(QIODevice::WriteOnly);
      if (!till->waitForFinished(60000) || till->exitStatus() != QProcess::NormalExit || till->exitCode() != 0)
        return state.SkipWithError("the other till stopped saving");
    }
    std::sort(firsts.begin(), firsts.end());
    state.SetIterationTime(firsts[firsts.size() / 2] / 1e3);
    state.counters["worst_ms"] = firsts.last();
    state.counters["hot_journals"] = hotJournals;
  }
}

void BM_FirstOpenBesideKilledTill(benchmark::State& state, const char* item, const char* form) {
  firstOpenBesideKilledTill(state, item, form, true);
}
BENCHMARK_CAPTURE(BM_FirstOpenBesideKilledTill, sales_window, "b9", "Form16")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstOpenBesideKilledTill, sales_list, "b8", "Form28")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_FirstOpenBesideKilledTillLeftDown(benchmark::State& state, const char* item, const char* form) {
  firstOpenBesideKilledTill(state, item, form, false);
}
BENCHMARK_CAPTURE(BM_FirstOpenBesideKilledTillLeftDown, sales_window, "b9", "Form16")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstOpenBesideKilledTillLeftDown, sales_list, "b8", "Form28")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if ((argc == 5 || argc == 6) && qstrcmp(argv[1], "--open") == 0)
    return openChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     QString::fromLocal8Bit(argv[4]), argc == 6 ? pid_t(QByteArray(argv[5]).toLongLong()) : 0);
  if (argc == 4 && qstrcmp(argv[1], "--save") == 0)
    return saveChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  QCoreApplication app(argc, argv);
  gProgram = QCoreApplication::applicationFilePath();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Start: from starting a fresh process to the sign-in window shown, over a shop of ten years
// (1,000,000 ledger rows). Each run starts this program again with --sign-in FOLDER, which goes
// through the program's start steps (those of src/app/main.cpp) and ends once the window shows;
// the time covers loading the program and Qt as well. Also the peak memory of that process.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include "app/windows.h"
#include "base/resources.h"
#include "bench_support.h"
#include "shell/signin_window.h"
#include "store/folder.h"
#include "store/maker.h"
#include "store/temp_files.h"
#include "ui/action.h"
#include "ui/look.h"

namespace {

QString gProgram;

int signInChild(int argc, char** argv, const QString& folder) {
  ui::Application app(argc, argv);
  store::setProgramFolder(folder);
  base::loadResources();
  ui::setupApplication(app);
  app::registerWindows();
  const store::RunningCopy runningCopy;
  Form3 signIn;
  signIn.show();
  QApplication::processEvents();
  const bool shown = signIn.isVisible();
  QFile status(QStringLiteral("/proc/self/status"));
  QByteArray peak = "0";
  if (status.open(QIODevice::ReadOnly))
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:")) peak = line.mid(6).trimmed().split(' ').value(0);
  std::printf("%s %s\n", shown ? "shown" : "hidden", peak.constData());
  return 0;
}

void BM_StartToSignIn(benchmark::State& state) {
  bench::prepareShopLedger();
  const QString folder = store::programFolder();
  const QString users = QDir(folder).filePath(QStringLiteral("l.mdb"));
  if (!QFile::exists(users) && !store::createUsersFile(users)) return state.SkipWithError("no users file");
  double peakKb = 0;
  for (auto _ : state) {
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(gProgram, {QStringLiteral("--sign-in"), folder});
    if (!child.waitForFinished(30000)) return state.SkipWithError("the program did not start");
    state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    if (out.value(0) != "shown") return state.SkipWithError("the sign-in window did not show");
    peakKb = std::max(peakKb, out.value(1).toDouble());
  }
  state.counters["peak_mb"] = peakKb / 1024;
}
BENCHMARK(BM_StartToSignIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && qstrcmp(argv[1], "--sign-in") == 0) return signInChild(argc, argv, QString::fromLocal8Bit(argv[2]));
  QCoreApplication app(argc, argv);
  gProgram = QCoreApplication::applicationFilePath();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#pragma once
// A report window's print over a range of dates, as the user waits: the click on print until the
// window is painted again, the report handed to a preview that shows nothing (the preview is timed
// on its own).
#include <benchmark/benchmark.h>

#include <QFile>
#include <initializer_list>

#include "bench_support.h"
#include "platform/report_control.h"
#include "reports/report_window.h"

namespace benchprint {

// Puts these report files (by default the ones the prints here open) into the program's folder.
inline bool copyReportFiles(std::initializer_list<const char*> names = {"apsr.rpt", "ind.rpt", "ara.rpt"}) {
  for (const char* name : names) {
    const QString target = platform::reportFilePath(QStringLiteral("\\") + QLatin1String(name));
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(SHOP_SOURCE_DIR "/data/reports/") + QLatin1String(name), target)) return false;
  }
  return true;
}

inline void printOneMonth(benchmark::State& state, reports::ReportWindow& w, const QString& from, const QString& to) {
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

}  // namespace benchprint

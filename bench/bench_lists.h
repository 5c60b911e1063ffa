#pragma once
// The invoice lists (Form28, Form27) on the shop ledger, timed as a user waits: from the action
// until the window has painted again. Every benchmark here runs in the shop ledger's folder and
// sets the folder it found back afterwards, so the benchmarks of the other shop of its program
// are not disturbed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "bench_support.h"
#include "store/folder.h"
#include "store/query.h"
#include "ui/grid.h"

namespace benchlists {

// The shop ledger's folder (made at the first call).
inline QString shopLedgerFolder() {
  static const QString shop = [] {
    const QString before = store::programFolder();
    bench::prepareShopLedger();
    const QString made = store::programFolder();
    store::setProgramFolder(before);
    return made;
  }();
  return shop;
}

// Runs f with the shop ledger's folder as the program folder.
template <typename F>
void onShopLedger(F f) {
  const QString before = store::programFolder();
  store::setProgramFolder(shopLedgerFolder());
  f();
  store::setProgramFolder(before);
}

// A commit that changes no list (an expense): the next look finds the data file changed.
inline void unrelatedWrite() {
  store::exec(store::File::Data,
              QStringLiteral("INSERT INTO t18 (costn, disc, da, m) VALUES ('هزينه 1', 'شرح', '1403/10/01', 1000)"));
}

// Opening the list (made, shown and painted); after a write to the file first when asked (a
// write elsewhere, or a change of the list's own table).
template <typename L>
void open(benchmark::State& state, const std::function<void()>& write) {
  const bool afterWrite = bool(write);
  onShopLedger([&] {
    { L warm; warm.show(); bench::untilPainted(&warm); }
    int rows = 0;
    for (auto _ : state) {
      if (afterWrite) {
        state.PauseTiming();
        write();
        state.ResumeTiming();
      }
      auto w = std::make_unique<L>();
      w->show();
      bench::untilPainted(w.get());
      state.PauseTiming();
      rows = ui::rows(w->df) - 1;
      w.reset();
      state.ResumeTiming();
    }
    state.counters["rows"] = rows;
  });
}

// One key in a search box: the box goes from `before` to `after`.
template <typename L>
void key(benchmark::State& state, QLineEdit* L::*box, const QString& before, const QString& after) {
  onShopLedger([&] {
    L w;
    w.show();
    bench::untilPainted(&w);
    for (auto _ : state) {
      state.PauseTiming();
      (w.*box)->setText(before);
      bench::untilPainted(&w);
      state.ResumeTiming();
      (w.*box)->setText(after);
      bench::untilPainted(&w);
    }
    state.counters["rows"] = ui::rows(w.df) - 1;
  });
}

}  // namespace benchlists

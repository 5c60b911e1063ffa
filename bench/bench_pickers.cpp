// The goods picker and the goods window over 100,000 goods: the full list the picker shows each
// time it becomes active (the list read before while the goods are unchanged, read again after a
// change, and after another copy added an item), one key stroke in its search box (a search of
// the list it holds and a new grid), from a key stroke that still lists every row to one that
// narrows the list to a few, and the goods window's grid refill, on every activation (the goods
// unchanged as a rule) and after its own add, save, apply and delete (read at once), and on its
// activation after another copy added an item. Each timing includes the repaint that follows.
// Beside them, the search alone: in the list held in memory, and as a query over the whole
// table, which each key stroke ran before.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "bench_support.h"
#include "masterdata/goods_picker.h"
#include "masterdata/goods_rules.h"
#include "masterdata/goods_window.h"
#include "masterdata/picker_rules.h"
#include "session/module1.h"
#include "store/query.h"
#include "ui/grid.h"
#include "ui/look.h"

namespace {

constexpr int kGoods = 100'000;

using bench::goodsName;

// Makes the program folder once: goods with codes 1..kGoods, stored in a shuffled order.
void prepareGoods() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::prepareDataFile(bench::goods(kGoods));
}

Form14& picker() {
  return bench::shownWindow<Form14>([] {
    prepareGoods();
    Module1::callerform = QStringLiteral("Form16");
  });
}

// A change of one goods item's price, as the goods window's apply makes it.
void changeAPrice() {
  static int n = 0;
  store::exec(store::File::Data, QStringLiteral("UPDATE t3 SET pr = ? WHERE co = 1"), {1000 + ++n});
}

// Another running copy's new goods item under the next code (a direct write stands for its
// commit).
void addAGoodsItem() {
  static int n = 0;
  ++n;
  store::exec(store::File::Data, QStringLiteral("INSERT INTO t3 (co, pn, unitn, pr, sr) VALUES (?, ?, ?, ?, ?)"),
              {kGoods + n, QStringLiteral("کالاي تازه %1").arg(n), QStringLiteral("عدد"), 1000, 1200});
}

// Times act until the window is painted, each time after change (untimed; none: nothing).
void timedAfter(benchmark::State& state, void (*change)(), QWidget* window, const std::function<void()>& act) {
  for (auto _ : state) {
    if (change) {
      state.PauseTiming();
      change();
      state.ResumeTiming();
    }
    act();
    bench::untilPainted(window);
  }
}

// The picker's full list on its activation, until painted: with nothing changed since it was
// last read, after a change of the table that the list does not show, and after another copy
// added a goods item.
void pickerFill(benchmark::State& state, void (*change)()) {
  Form14& p = picker();
  timedAfter(state, change, &p, [&p] { p.fillList(); });
  state.counters["rows"] = ui::rows(p.df) - 1;
}
void BM_GoodsPickerFill(benchmark::State& state) { pickerFill(state, nullptr); }
void BM_GoodsPickerFillAfterChange(benchmark::State& state) { pickerFill(state, changeAPrice); }
void BM_GoodsPickerFillAfterNewGoods(benchmark::State& state) { pickerFill(state, addAGoodsItem); }

// One key stroke: the search text alternates between two texts, so every iteration is a change.
void keystroke(benchmark::State& state, const QString& a, const QString& b) {
  Form14& p = picker();
  p.Text1->setText(b);
  bool flip = false;
  for (auto _ : state) {
    p.Text1->setText(flip ? b : a);
    QApplication::processEvents();
    flip = !flip;
  }
  state.counters["rows"] = ui::rows(p.df) - 1;
  p.Text1->clear();
}

// A name search whose text every row holds: the whole list again.
void BM_GoodsPickerKeystrokeEveryRow(benchmark::State& state) {
  keystroke(state, QStringLiteral("کالا"), QStringLiteral("کال"));
}
// A code search: the codes containing 12 or 123.
void BM_GoodsPickerKeystrokeCode(benchmark::State& state) {
  keystroke(state, QStringLiteral("12"), QStringLiteral("123"));
}
// A name search that leaves a few rows.
void BM_GoodsPickerKeystrokeNarrow(benchmark::State& state) { keystroke(state, goodsName(4711), goodsName(471)); }

// Emptying the search box after a narrow search, and typing again: the list goes from a few
// rows to every row and back (the rows are made anew, then removed).
void BM_GoodsPickerKeystrokeWidening(benchmark::State& state) { keystroke(state, QString(), QStringLiteral("4711")); }

// A name search whose text does not hold the text before (as after a paste), so that the whole
// list is searched again.
void BM_GoodsPickerKeystrokeFresh(benchmark::State& state) { keystroke(state, goodsName(4711), goodsName(8123)); }

// The search alone, for texts that leave a few rows: in the list held in memory (each text
// unlike the one before, so every search goes through the whole list) and in the table.
void BM_GoodsSearchInMemory(benchmark::State& state) {
  prepareGoods();
  const masterdata::picker::PickList list(masterdata::picker::Table::Goods);
  qsizetype found = 0;
  bool flip = false;
  for (auto _ : state) {
    found = list.search(goodsName(flip ? 8123 : 4711)).size();
    flip = !flip;
  }
  state.counters["rows"] = double(found);
}
void BM_GoodsSearchInStore(benchmark::State& state) {
  prepareGoods();
  qsizetype found = 0;
  for (auto _ : state) found = masterdata::picker::searchRows(masterdata::picker::Table::Goods, goodsName(4711)).size();
  state.counters["rows"] = double(found);
}

// The goods window's refill (flxread) until painted: every goods item, shown with grouped prices
// and sorted by code. On its activation nothing has changed as a rule; after its own apply of a
// price change (written through the rules, untimed, as the window's apply writes it) the rows
// are brought up to date at once.
void goodsWindowRefill(benchmark::State& state, bool afterChange) {
  prepareGoods();
  Form4 w;
  w.show();
  bench::untilPainted(&w);
  const std::optional<masterdata::goods::Item> item = masterdata::goods::findByCodeText(QStringLiteral("1"));
  int n = 0;
  for (auto _ : state) {
    masterdata::goods::Written written;
    if (afterChange) {
      state.PauseTiming();
      masterdata::goods::applyPriceChanges(item->id, QString(), QString::number(1000 + ++n), QString(), &written);
      state.ResumeTiming();
    }
    w.flxread(afterChange ? &written : nullptr);
    bench::untilPainted(&w);
  }
  state.counters["rows"] = ui::rows(w.df) - 1;
}
void BM_GoodsWindowRefill(benchmark::State& state) { goodsWindowRefill(state, false); }
void BM_GoodsWindowRefillAfterChange(benchmark::State& state) { goodsWindowRefill(state, true); }

// The goods window's activation until painted, after another copy added a goods item (untimed):
// the grid shows the new item among the others.
void BM_GoodsWindowActivationAfterNewGoods(benchmark::State& state) {
  prepareGoods();
  Form4 w;
  w.show();
  bench::untilPainted(&w);
  timedAfter(state, addAGoodsItem, &w, [&w] { w.activateNow(); });
  state.counters["rows"] = ui::rows(w.df) - 1;
}

}  // namespace
BENCHMARK(BM_GoodsPickerFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsPickerFillAfterChange)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GoodsPickerFillAfterNewGoods)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GoodsPickerKeystrokeEveryRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsPickerKeystrokeCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsPickerKeystrokeNarrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsPickerKeystrokeWidening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsPickerKeystrokeFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsSearchInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsSearchInStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsWindowRefill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoodsWindowRefillAfterChange)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GoodsWindowActivationAfterNewGoods)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) { return bench::runWithWindows(argc, argv); }

#pragma once
// The handler benchmarks the sales and the purchase invoice windows share: the window W is
// Form16 or Form5, whose controls carry the same names, the list L Form28 or Form27.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_support.h"
#include "store/query.h"
#include "ui/grid.h"

namespace bench {

// Adds `count` lines (goodsName(first), goodsName(first + 1), ...) to invoice `number` by the
// statement lineSql, bound to the number, the goods and personName(person).
inline void insertLines(const QString& lineSql, const QString& number, int first, int person, int count = 8) {
  for (int i = 0; i < count; ++i)
    store::exec(store::File::Data, lineSql, {number, goodsName(first + i), personName(person)});
}

// Adding a line to an unsaved invoice through the add button: the checks, the writes with the
// rebuild in one transaction, the reload and the reset. Every eight lines (the generated
// invoices' size) a new invoice is begun.
template <typename W>
void addLines(benchmark::State& state, W& w) {
  int n = 0;
  for (auto _ : state) {
    if (n++ % 8 == 0) {
      state.PauseTiming();
      w.Text1->setText(QString::number(200'000 + n));
      state.ResumeTiming();
    }
    w.Combo1->setEditText(personName(1));
    w.Combo2->setEditText(goodsName(1));
    w.Text3->setText(QStringLiteral("1"));
    w.Command2_Click();
  }
  state.counters["lines"] = ui::rows(w.df) - 1;
}

// Saving an edited line of invoice 1000 (answered OK), its pieces going between 1 and 2.
template <typename W>
void changeLines(benchmark::State& state, W& w, const QString& price) {
  w.Text1->setText(QStringLiteral("1000"));
  const QString id = ui::textMatrix(w.df, 1, 0);
  int n = 0;
  for (auto _ : state) {
    w.Text11->setText(id);
    w.Combo3->setCurrentIndex(w.Combo3->findText(ui::textMatrix(w.df, 1, 2)));
    w.Text6->setText(QString::number(1 + n++ % 2));
    w.Text7->setText(price);
    w.Command6_Click();
  }
}

// Deleting a line of invoice 1001 (answered OK); each line is added before, untimed, by
// lineSql bound to goodsName(2) and personName(2), and shown in the grid (a deletion over rows the
// window does not show is refused).
template <typename W>
void deleteLines(benchmark::State& state, W& w, const QString& lineSql) {
  w.Text1->setText(QStringLiteral("1001"));
  for (auto _ : state) {
    state.PauseTiming();
    store::exec(store::File::Data, lineSql, {goodsName(2), personName(2)});
    const QString id = store::scalar(store::File::Data, QStringLiteral("SELECT MAX(id) FROM t5")).toString();
    w.flxread();
    state.ResumeTiming();
    w.Text11->setText(id);
    w.Command7_Click();
  }
}

// Deleting a saved invoice of eight lines (answered OK); each is made before, untimed: its
// header by headerSql bound to the number and personName(3), its lines by lineSql.
template <typename W>
void deleteInvoices(benchmark::State& state, W& w, const QString& headerSql, const QString& lineSql) {
  int n = 300'000;
  for (auto _ : state) {
    state.PauseTiming();
    ++n;
    store::exec(store::File::Data, headerSql, {n, personName(3)});
    insertLines(lineSql, QString::number(n), 3, 3);
    w.Text1->setText(QString::number(n));
    state.ResumeTiming();
    w.Command4->click();
  }
}

// The list's fill over every header, sorted on the number.
template <typename L>
void fillList(benchmark::State& state, L& l) {
  for (auto _ : state) {
    l.Form_Load();
    QApplication::processEvents();
  }
}

}  // namespace bench

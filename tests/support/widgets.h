#pragma once
// Reading and showing windows in a test: a window shown and active, the texts of a grid column
// and of a list's entries.
#include <QComboBox>
#include <QtTest>

#include "ui/grid.h"

namespace testsupport {

// Shows w and waits until it is the active window.
inline bool showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

// The texts of column col of every row under the heading row.
inline QStringList gridColumn(const ui::Grid* df, int col) {
  QStringList out;
  for (int r = 1; r < ui::rows(df); ++r) out << ui::textMatrix(df, r, col);
  return out;
}

inline QStringList entries(const QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

}  // namespace testsupport

#pragma once
// Reading windows in a test: the texts of a grid column and of a list's entries.
#include <QComboBox>
#include <QtTest>

#include "ui/grid.h"

namespace testsupport {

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

#pragma once
// Reading windows in a test: the texts of a grid column and of a list's entries, the width a
// title bar needs.
#include <QComboBox>
#include <QFontDatabase>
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

// The width a window manager's title bar needs to show the title whole: the title in the title
// bars' font, bold, and beside it the window's icon, its three buttons, the gaps and the title's
// margins, which openbox's default theme draws in 124 pixels.
inline int titleBarNeeds(const QString& title) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + 124;
}

}  // namespace testsupport

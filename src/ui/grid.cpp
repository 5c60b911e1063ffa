#include "ui/grid.h"

#include <vector>

#include <QBrush>
#include <QCollator>
#include <QHeaderView>
#include <QTableWidget>

#include "ui/look.h"
#include "ui/numbers.h"

namespace ui {

namespace {

const char* const kAlignProperty = "ui_columnAlignments";

Qt::Alignment qtAlignment(int code) {
  if (code == align::Centre) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
}

Qt::Alignment columnAlignment(const QTableWidget* grid, int col) {
  const QVariantList codes = grid->property(kAlignProperty).toList();
  return qtAlignment(col >= 0 && col < codes.size() ? codes.at(col).toInt() : align::Left);
}

QTableWidgetItem* newCell(const QTableWidget* grid, int col, const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(columnAlignment(grid, col));
  return item;
}

// Compares two cells the way the generic sort does.
int compareCells(const QString& a, const QString& b) {
  const auto na = parseShownNumber(a);
  const auto nb = parseShownNumber(b);
  if (na && nb) return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Persian, QLocale::Iran));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator.compare(a, b);
}

}  // namespace

void setupGrid(QTableWidget* grid, const QList<GridColumn>& columns) {
  grid->setSortingEnabled(false);
  grid->setRowCount(0);
  grid->setColumnCount(columns.size());
  QVariantList codes;
  for (int c = 0; c < columns.size(); ++c) {
    const GridColumn& col = columns.at(c);
    auto* header = new QTableWidgetItem(col.title);
    header->setTextAlignment(Qt::AlignCenter);
    grid->setHorizontalHeaderItem(c, header);
    if (col.widthTwips <= 0) {
      grid->setColumnHidden(c, true);
    } else {
      grid->setColumnHidden(c, false);
      grid->setColumnWidth(c, twips(col.widthTwips));
    }
    codes.append(col.alignment);
  }
  grid->setProperty(kAlignProperty, codes);
  grid->verticalHeader()->setVisible(false);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

int rows(const QTableWidget* grid) { return grid->rowCount() + 1; }

void setRows(QTableWidget* grid, int count) { grid->setRowCount(count > 1 ? count - 1 : 0); }

int cols(const QTableWidget* grid) { return grid->columnCount(); }

void addRow(QTableWidget* grid, const QStringList& cells) {
  const int r = grid->rowCount();
  grid->insertRow(r);
  for (int c = 0; c < grid->columnCount(); ++c)
    grid->setItem(r, c, newCell(grid, c, c < cells.size() ? cells.at(c) : QString()));
}

void addItem(QTableWidget* grid, const QString& tabJoined) { addRow(grid, tabJoined.split(u'\t')); }

QString textMatrix(const QTableWidget* grid, int row, int col) {
  if (col < 0 || col >= grid->columnCount()) return QString();
  if (row == 0) {
    const QTableWidgetItem* h = grid->horizontalHeaderItem(col);
    return h ? h->text() : QString();
  }
  const QTableWidgetItem* item = grid->item(row - 1, col);
  return item ? item->text() : QString();
}

void setTextMatrix(QTableWidget* grid, int row, int col, const QString& text) {
  if (col < 0 || col >= grid->columnCount() || row < 0 || row > grid->rowCount()) return;
  if (row == 0) {
    if (QTableWidgetItem* h = grid->horizontalHeaderItem(col)) h->setText(text);
    else grid->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    return;
  }
  if (QTableWidgetItem* item = grid->item(row - 1, col)) item->setText(text);
  else grid->setItem(row - 1, col, newCell(grid, col, text));
}

int currentRow(const QTableWidget* grid) {
  const int r = grid->currentRow();
  return r < 0 ? 0 : r + 1;
}

void sortGrid(QTableWidget* grid, int first, int last) {
  const int n = grid->rowCount();
  const int ncols = grid->columnCount();
  if (n < 2 || first < 0 || last >= ncols || first > last) return;

  auto less = [&](int a, int b) {
    for (int c = first; c <= last; ++c) {
      const QTableWidgetItem* ia = grid->item(a, c);
      const QTableWidgetItem* ib = grid->item(b, c);
      const int d = compareCells(ia ? ia->text() : QString(), ib ? ib->text() : QString());
      if (d != 0) return d < 0;
    }
    return false;
  };
  // A bottom-up merge sort: stable, and safe with a comparison that mixes numbers and texts
  // (which is not a strict ordering, so std::sort must not be given it).
  std::vector<int> order(n), buffer(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  for (int width = 1; width < n; width *= 2) {
    for (int lo = 0; lo < n; lo += 2 * width) {
      const int mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi) buffer[k++] = less(order[j], order[i]) ? order[j++] : order[i++];
      while (i < mid) buffer[k++] = order[i++];
      while (j < hi) buffer[k++] = order[j++];
    }
    order.swap(buffer);
  }

  std::vector<std::vector<QTableWidgetItem*>> taken(n, std::vector<QTableWidgetItem*>(ncols));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < ncols; ++c) taken[r][c] = grid->takeItem(r, c);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < ncols; ++c)
      if (taken[order[r]][c]) grid->setItem(r, c, taken[order[r]][c]);
}

void setCellBackground(QTableWidget* grid, int row, int col, const QColor& colour) {
  if (row < 1 || row > grid->rowCount() || col < 0 || col >= grid->columnCount()) return;
  QTableWidgetItem* item = grid->item(row - 1, col);
  if (!item) {
    item = newCell(grid, col, QString());
    grid->setItem(row - 1, col, item);
  }
  item->setBackground(QBrush(colour));
}

void colourBySign(QTableWidget* grid, int row, int col, double value) {
  setCellBackground(grid, row, col, value >= 0 ? kGreen : kRed);
}

void colourBySign(QTableWidget* grid, int row, int col) {
  colourBySign(grid, row, col, parseShownNumber(textMatrix(grid, row, col)).value_or(0.0));
}

}  // namespace ui

#include "ui/grid.h"

#include <optional>
#include <vector>

#include <QBrush>
#include <QCollator>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include "ui/look.h"
#include "base/numbers.h"

namespace ui {

namespace {

const char* const kAlignProperty = "ui_columnAlignments";

Qt::Alignment qtAlignment(int code) {
  if (code == align::Centre) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
}

Qt::Alignment columnAlignment(const Grid* grid, int col) {
  const QVariantList codes = grid->property(kAlignProperty).toList();
  return qtAlignment(col >= 0 && col < codes.size() ? codes.at(col).toInt() : align::Left);
}

// A record cell as the grid routines make it. It remembers whether it still holds no more than
// its text and its column's alignment ("plain"): every setting of an item other than its text
// (colour, font, alignment, check state, tool tip...) goes through setData, and its flags are
// checked where it matters. A refill can then keep a plain cell and only give it its new text,
// which it compares with the text it holds (kept beside the item's own data, so the comparison
// needs no lookup).
class Cell : public QTableWidgetItem {
 public:
  static constexpr int kType = QTableWidgetItem::UserType + 0x6C1;

  Cell(const QString& text, Qt::Alignment alignment) : QTableWidgetItem(kType), text_(text) {
    QTableWidgetItem::setData(Qt::TextAlignmentRole, QVariant::fromValue(alignment));
    QTableWidgetItem::setData(Qt::DisplayRole, text);
  }
  Cell(const Cell& other) : QTableWidgetItem(other), plain_(other.plain_), text_(other.text_) {}

  QTableWidgetItem* clone() const override { return new Cell(*this); }
  void setData(int role, const QVariant& value) override {
    QTableWidgetItem::setData(role, value);
    // A text keeps the cell plain; a number or any other value is shown in its own way.
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && value.typeId() == QMetaType::QString)
      text_ = value.toString();
    else
      plain_ = false;
  }
  // Gives the cell this text; cheap when it already holds it.
  void showText(const QString& text) {
    if (text != text_) setText(text);
  }

  // The flags every cell is made with.
  static Qt::ItemFlags madeWith() {
    static const Qt::ItemFlags flags = Cell(QString(), {}).flags();
    return flags;
  }
  // Whether the cell holds only its text and its column's alignment, with the flags it was made
  // with (madeWith()).
  static bool isPlain(const QTableWidgetItem* item, Qt::ItemFlags madeWith) {
    return item->type() == kType && static_cast<const Cell*>(item)->plain_ && item->flags() == madeWith;
  }

 private:
  bool plain_ = true;
  QString text_;  // the text shown, as text() gives it
};

QTableWidgetItem* newCell(const Grid* grid, int col, const QString& text) {
  return new Cell(text, columnAlignment(grid, col));
}

// The number a cell reads as for the sort: plain whole numbers (codes and keys, nearly every
// numeric cell of a sorted column) are read here at once, any other text as parseShownNumber
// reads it.
std::optional<double> sortNumber(QStringView text) {
  const qsizetype n = text.size();
  const bool minus = n > 0 && text[0] == QLatin1Char('-');
  qsizetype i = minus ? 1 : 0;
  if (n == i || n - i > 15) return base::parseShownNumber(text.toString());  // up to 15 digits are exact as a double
  qint64 v = 0;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return base::parseShownNumber(text.toString());
    v = v * 10 + (c - u'0');
  }
  return minus ? -double(v) : double(v);
}

// One cell as the sort sees it: its text and, when it reads as one, its number.
struct SortCell {
  QStringView text;
  std::optional<double> number;
};

// Compares two cells the way the generic sort does: as numbers when both read as numbers,
// otherwise as text.
int compareCells(const SortCell& a, const SortCell& b) {
  if (a.number && b.number) return *a.number < *b.number ? -1 : (*a.number > *b.number ? 1 : 0);
  return textCollator().compare(a.text, b.text);
}

// The order of the generic sort over n rows of `width` sort cells each (row r's cells at
// cells[r * width ...]): order[i] is the row that comes i-th. A bottom-up merge sort: stable,
// and safe with a comparison that mixes numbers and texts (which is not a strict ordering, so
// std::sort must not be given it).
QList<int> mergeOrder(const std::vector<SortCell>& cells, int n, int width) {
  auto less = [&](int a, int b) {
    for (int c = 0; c < width; ++c) {
      const int d = compareCells(cells[size_t(a) * width + c], cells[size_t(b) * width + c]);
      if (d != 0) return d < 0;
    }
    return false;
  };
  QList<int> order(n), buffer(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  for (int w = 1; w < n; w *= 2) {
    for (int lo = 0; lo < n; lo += 2 * w) {
      const int mid = std::min(lo + w, n), hi = std::min(lo + 2 * w, n);
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi) buffer[k++] = less(order[j], order[i]) ? order[j++] : order[i++];
      while (i < mid) buffer[k++] = order[i++];
      while (j < hi) buffer[k++] = order[j++];
    }
    order.swap(buffer);
  }
  return order;
}

bool inOrder(const QList<int>& order) {
  for (int i = 0; i < order.size(); ++i)
    if (order[i] != i) return false;
  return true;
}

}  // namespace

void setupGrid(Grid* grid, const QList<GridColumn>& columns) {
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

int rows(const Grid* grid) { return grid->rowCount() + 1; }

void setRows(Grid* grid, int count) { grid->setRowCount(count > 1 ? count - 1 : 0); }

int cols(const Grid* grid) { return grid->columnCount(); }

void addRow(Grid* grid, const QStringList& cells) {
  const int r = grid->rowCount();
  grid->insertRow(r);
  for (int c = 0; c < grid->columnCount(); ++c)
    grid->setItem(r, c, newCell(grid, c, c < cells.size() ? cells.at(c) : QString()));
}

void addItem(Grid* grid, const QString& tabJoined) { addRow(grid, tabJoined.split(u'\t')); }

void fillGrid(Grid* grid, int rowCount, const CellText& cell) {
  const int n = std::max(rowCount, 0);
  const int ncols = grid->columnCount();
  const int kept = std::min(n, grid->rowCount());
  QAbstractItemModel* model = grid->model();
  const bool updates = grid->updatesEnabled();
  grid->setUpdatesEnabled(false);
  // As when every record row goes: no current cell, nothing selected.
  grid->selectionModel()->clear();
  grid->setRowCount(n);
  {
    std::vector<Qt::Alignment> alignments(ncols);
    for (int c = 0; c < ncols; ++c) alignments[c] = columnAlignment(grid, c);
    const Qt::ItemFlags madeWith = Cell::madeWith();
    const QSignalBlocker quiet(model);
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < ncols; ++c) {
        const QString& text = cell(r, c);
        // A plain cell is kept and takes the new text (nothing happens when it already holds
        // it); any other cell is replaced by a new one, so nothing of its old row stays.
        QTableWidgetItem* item = r < kept ? grid->item(r, c) : nullptr;
        if (item && Cell::isPlain(item, madeWith)) static_cast<Cell*>(item)->showText(text);
        else grid->setItem(r, c, new Cell(text, alignments[c]));
      }
    }
  }
  if (n > 0 && ncols > 0) emit model->dataChanged(model->index(0, 0), model->index(n - 1, ncols - 1));
  grid->scrollToTop();
  grid->setUpdatesEnabled(updates);
}

void fillGrid(Grid* grid, const QList<QStringList>& rows) {
  const QString none;
  fillGrid(grid, int(rows.size()), [&](int r, int c) -> const QString& {
    const QStringList& cells = rows.at(r);
    return c < cells.size() ? cells.at(c) : none;
  });
}

QList<int> sortOrder(int rowCount, int first, int last, const CellText& cell) {
  const int n = std::max(rowCount, 0);
  const int width = last - first + 1;
  QList<int> order;
  if (n < 2 || width < 1) {
    for (int i = 0; i < n; ++i) order.append(i);
    return order;
  }
  // Every sort cell is read, and its number found, once.
  std::vector<SortCell> cells(size_t(n) * width);
  for (int r = 0; r < n; ++r)
    for (int c = first; c <= last; ++c) {
      const QString& text = cell(r, c);
      cells[size_t(r) * width + (c - first)] = {text, sortNumber(text)};
    }
  return mergeOrder(cells, n, width);
}

void sortRows(QList<QStringList>& rows, int first, int last) {
  const QString none;
  const QList<int> order = sortOrder(int(rows.size()), first, last, [&](int r, int c) -> const QString& {
    const QStringList& cells = rows.at(r);
    return c >= 0 && c < cells.size() ? cells.at(c) : none;
  });
  if (inOrder(order)) return;
  QList<QStringList> sorted;
  sorted.reserve(rows.size());
  for (int i : order) sorted.append(std::move(rows[i]));
  rows = std::move(sorted);
}

QString textMatrix(const Grid* grid, int row, int col) {
  if (col < 0 || col >= grid->columnCount()) return QString();
  if (row == 0) {
    const QTableWidgetItem* h = grid->horizontalHeaderItem(col);
    return h ? h->text() : QString();
  }
  const QTableWidgetItem* item = grid->item(row - 1, col);
  return item ? item->text() : QString();
}

void setTextMatrix(Grid* grid, int row, int col, const QString& text) {
  if (col < 0 || col >= grid->columnCount() || row < 0 || row > grid->rowCount()) return;
  if (row == 0) {
    if (QTableWidgetItem* h = grid->horizontalHeaderItem(col)) h->setText(text);
    else grid->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    return;
  }
  if (QTableWidgetItem* item = grid->item(row - 1, col)) item->setText(text);
  else grid->setItem(row - 1, col, newCell(grid, col, text));
}

int currentRow(const Grid* grid) {
  const int r = grid->currentRow();
  return r < 0 ? 0 : r + 1;
}

const QCollator& textCollator() {
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Persian, QLocale::Iran));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

void sortGrid(Grid* grid, int first, int last) {
  const int n = grid->rowCount();
  const int ncols = grid->columnCount();
  if (n < 2 || first < 0 || last >= ncols || first > last) return;

  // The sort columns' texts, read once.
  const int width = last - first + 1;
  std::vector<QString> texts(size_t(n) * width);
  for (int r = 0; r < n; ++r)
    for (int c = first; c <= last; ++c)
      if (const QTableWidgetItem* item = grid->item(r, c)) texts[size_t(r) * width + (c - first)] = item->text();
  const QList<int> order =
      sortOrder(n, first, last, [&](int r, int c) -> const QString& { return texts[size_t(r) * width + (c - first)]; });
  if (inOrder(order)) return;

  // The rows' cells move with the view frozen; the views hear of it once, at the end. The
  // current cell and the selection stay where they are.
  QAbstractItemModel* model = grid->model();
  const bool updates = grid->updatesEnabled();
  grid->setUpdatesEnabled(false);
  {
    const QSignalBlocker quiet(model);
    std::vector<QTableWidgetItem*> taken(size_t(n) * ncols);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < ncols; ++c) taken[size_t(r) * ncols + c] = grid->takeItem(r, c);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < ncols; ++c)
        if (QTableWidgetItem* item = taken[size_t(order[r]) * ncols + c]) grid->setItem(r, c, item);
  }
  emit model->dataChanged(model->index(0, 0), model->index(n - 1, ncols - 1));
  grid->setUpdatesEnabled(updates);
}

void setCellBackground(Grid* grid, int row, int col, const QColor& colour) {
  if (row < 1 || row > grid->rowCount() || col < 0 || col >= grid->columnCount()) return;
  QTableWidgetItem* item = grid->item(row - 1, col);
  if (!item) {
    item = newCell(grid, col, QString());
    grid->setItem(row - 1, col, item);
  }
  item->setBackground(QBrush(colour));
}

void colourBySign(Grid* grid, int row, int col, double value) {
  setCellBackground(grid, row, col, value >= 0 ? kGreen : kRed);
}

void colourBySign(Grid* grid, int row, int col) {
  colourBySign(grid, row, col, base::parseShownNumber(textMatrix(grid, row, col)).value_or(0.0));
}

}  // namespace ui

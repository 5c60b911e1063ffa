#include "ui/grid.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QBrush>
#include <QCollator>
#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVarLengthArray>

#include "base/numbers.h"
#include "ui/look.h"

namespace ui {

// The grid's rows (compact texts, see base::TextRows), the column titles and alignments, and the
// colours of the cells given one: a read-only table model over them. Or, in place of the rows and
// colours, a caller's source (see GridSource), read cell by cell as the view asks; a change of
// the rows copies the source's rows in first.
class GridRows : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  struct Column {
    QString title;
    Qt::Alignment alignment;
  };
  struct Look {
    QColor background, foreground;  // invalid: the grid's own
  };

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : width(); }

  QVariant data(const QModelIndex& index, int role) const override {
    const int r = index.row(), c = index.column();
    if (!index.isValid() || r >= count() || c >= width()) return {};
    switch (role) {
      case Qt::DisplayRole:
        return source_ ? source_->text(r, c) : cell(r, c).toString();
      case Qt::TextAlignmentRole:
        return int(columns_[c].alignment);
      case Qt::BackgroundRole:
      case Qt::ForegroundRole: {
        if (source_) {
          if (role != Qt::BackgroundRole) return {};
          const QColor colour = source_->background(r, c);
          return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        if (looks_.isEmpty()) return {};
        const auto it = looks_.constFind(key(r, c));
        if (it == looks_.cend()) return {};
        const QColor& colour = role == Qt::BackgroundRole ? it->background : it->foreground;
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
      }
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= width()) return {};
    if (role == Qt::DisplayRole) return columns_[section].title;
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  int count() const { return source_ ? sourceCount_ : rows_.size(); }
  int width() const { return int(columns_.size()); }
  const Column& column(int c) const { return columns_[c]; }
  // A cell of the grid's own rows (see own()).
  QStringView cell(int r, int c) const { return rows_.cell(r, c); }
  // A cell's text, from the source when the grid shows one.
  QString cellText(int r, int c) const { return source_ ? source_->text(r, c) : rows_.cell(r, c).toString(); }
  bool showsSource() const { return source_ != nullptr; }

  // New columns, with no rows.
  void setColumns(QList<Column> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = base::TextRows(width());
    looks_.clear();
    source_.reset();
    endResetModel();
  }

  // Every row from the source, read as the view asks.
  void show(std::shared_ptr<const GridSource> source) {
    beginResetModel();
    rows_ = base::TextRows(width());
    looks_.clear();
    source_ = std::move(source);
    sourceCount_ = source_ ? std::max(source_->rowCount(), 0) : 0;
    endResetModel();
  }

  // The rows the source has beyond those counted, shown as appended rows.
  void sourceGrew() {
    if (!source_) return;
    const int n = source_->rowCount();
    if (n <= sourceCount_) return;
    beginInsertRows({}, sourceCount_, n - 1);
    sourceCount_ = n;
    endInsertRows();
  }

  // The source's rows and colours copied into the grid's own, which the grid shows from then on
  // (the same texts and colours: the views hear of no change).
  void own() {
    if (!source_) return;
    const int n = sourceCount_, w = width();
    base::TextRows rows(w);
    rows.reserve(n);
    QVarLengthArray<QString, 16> texts(w);
    QVarLengthArray<QStringView, 16> cells(w);
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < w; ++c) {
        texts[c] = source_->text(r, c);
        cells[c] = texts[c];
        const QColor colour = source_->background(r, c);
        if (colour.isValid()) looks_[key(r, c)].background = colour;
      }
      rows.append(cells.constData(), w);
    }
    rows_ = std::move(rows);
    source_.reset();
    sourceCount_ = 0;
  }

  void setTitle(int c, const QString& title) {
    columns_[c].title = title;
    emit headerDataChanged(Qt::Horizontal, c, c);
  }

  // Keeps the first n rows, or adds empty rows up to n.
  void resize(int n) {
    const int old = count();
    if (source_ && n <= 0) {  // every row gone: the source let go
      if (old > 0) beginRemoveRows({}, 0, old - 1);
      source_.reset();
      sourceCount_ = 0;
      rows_ = base::TextRows(width());
      looks_.clear();
      if (old > 0) endRemoveRows();
      return;
    }
    own();
    if (n < old) {
      beginRemoveRows({}, n, old - 1);
      rows_.resize(n);
      for (auto it = looks_.begin(); it != looks_.end();) it = it.key() >= key(n, 0) ? looks_.erase(it) : std::next(it);
      endRemoveRows();
    } else if (n > old) {
      beginInsertRows({}, old, n - 1);
      rows_.resize(n);
      endInsertRows();
    }
  }

  void append(const QStringList& cells) {
    own();
    const int r = count();
    beginInsertRows({}, r, r);
    rows_.append(cells);
    endInsertRows();
  }

  // Replaces every row (rows of another width are cut or padded); false when the rows were
  // already these, uncoloured: nothing changes then.
  bool replace(base::TextRows rows) {
    if (rows.width() != width()) {
      base::TextRows fitted(width());
      fitted.reserve(rows.size());
      QVarLengthArray<QStringView, 16> cells(std::min(width(), rows.width()));
      for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < cells.size(); ++c) cells[c] = rows.cell(r, c);
        fitted.append(cells.constData(), cells.size());
      }
      rows = std::move(fitted);
    }
    if (!source_ && looks_.isEmpty() && rows == rows_) return false;
    beginResetModel();
    rows_ = std::move(rows);
    looks_.clear();
    source_.reset();
    sourceCount_ = 0;
    endResetModel();
    return true;
  }

  void setCell(int r, int c, QStringView text) {
    own();
    rows_.setCell(r, c, text);
    emit dataChanged(index(r, c), index(r, c), {Qt::DisplayRole});
  }

  void setLook(int r, int c, const QColor& colour, int role) {
    own();
    Look& look = looks_[key(r, c)];
    (role == Qt::BackgroundRole ? look.background : look.foreground) = colour;
    emit dataChanged(index(r, c), index(r, c), {role});
  }

  // Puts the rows in this order (see base::TextRows::reorder), colours with them. Views keep
  // their current cell and selection where they are.
  void reorder(const QList<int>& order) {
    own();
    const int n = count(), w = width();
    rows_.reorder(order);
    if (!looks_.isEmpty()) {
      std::vector<int> place(n);  // where each row went
      for (int i = 0; i < n; ++i) place[order[i]] = i;
      QHash<qint64, Look> looks;
      for (auto it = looks_.cbegin(); it != looks_.cend(); ++it)
        looks.insert(key(place[int(it.key() / w)], int(it.key() % w)), it.value());
      looks_.swap(looks);
    }
    emit dataChanged(index(0, 0), index(n - 1, w - 1));
  }

 private:
  qint64 key(int r, int c) const { return qint64(r) * width() + c; }

  QList<Column> columns_;
  base::TextRows rows_{0};
  QHash<qint64, Look> looks_;  // by row * width() + column
  std::shared_ptr<const GridSource> source_;  // when set, the rows shown (rows_ and looks_ empty)
  int sourceCount_ = 0;                       // the source's rows the views were told of
};

Grid::Grid(QWidget* parent) : QTableView(parent), rows_(new GridRows(this)) {
  setModel(rows_);
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
          });
}

Grid::~Grid() = default;

int Grid::rowCount() const { return rows_->count(); }
int Grid::columnCount() const { return rows_->width(); }
int Grid::currentRow() const { return currentIndex().row(); }
int Grid::currentColumn() const { return currentIndex().column(); }
void Grid::setCurrentCell(int row, int col) { setCurrentIndex(rows_->index(row, col)); }

// An invalid current index set through the view (not its selection model alone) also tells the
// view not to make its first cell current as it takes the focus; in single selection it clears the
// selection too.
void Grid::leaveNoCellCurrent() {
  noneChosen_ = true;
  setCurrentIndex(QModelIndex());
}

void Grid::mousePressEvent(QMouseEvent* event) {
  // The press makes the cell under it current and then selects the row at its place. A handler of
  // the change of the current cell may refill the grid and leave no cell current (a line gone
  // since the grid showed it): the row now at that place is another line, and is not selected.
  noneChosen_ = false;
  QTableView::mousePressEvent(event);
  if (std::exchange(noneChosen_, false)) setCurrentIndex(QModelIndex());
}

namespace {

// Code 2 is the classic grid's "left": where its texts start, which in a right-to-left grid is
// the right edge (a relative alignment, resolved by the grid's direction).
Qt::Alignment qtAlignment(int code) {
  if (code == align::Centre) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// Plain whole numbers (codes and keys, nearly every numeric cell of a sorted column) are read
// here at once, any other text as parseShownNumber reads it.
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

namespace {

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
  QList<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  // Cells that all read as numbers (codes, keys, amounts) compare as numbers only: a strict
  // ordering, so a library stable sort gives the merge's order, on the numbers laid out together.
  if (std::all_of(cells.begin(), cells.end(), [](const SortCell& s) { return s.number.has_value(); })) {
    if (width == 1) {  // one column: the numbers sorted with their rows, ties by row
      std::vector<std::pair<double, int>> keyed(n);
      for (int i = 0; i < n; ++i) keyed[i] = {*cells[i].number, i};
      // Rows numbered in the order they were written (invoice numbers) are in order already.
      if (!std::is_sorted(keyed.begin(), keyed.end())) std::sort(keyed.begin(), keyed.end());
      for (int i = 0; i < n; ++i) order[i] = keyed[i].second;
      return order;
    }
    std::vector<double> numbers(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) numbers[i] = *cells[i].number;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const double* x = &numbers[size_t(a) * width];
      const double* y = &numbers[size_t(b) * width];
      return std::lexicographical_compare(x, x + width, y, y + width);
    });
    return order;
  }
  auto less = [&](int a, int b) {
    for (int c = 0; c < width; ++c) {
      const int d = compareCells(cells[size_t(a) * width + c], cells[size_t(b) * width + c]);
      if (d != 0) return d < 0;
    }
    return false;
  };
  QList<int> buffer(n);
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


// The order of the generic sort over n rows on cells first..last, as cell(r, c) shows them (the
// texts must stay in place until the order is made).
template <typename CellView>
QList<int> orderOf(int rowCount, int first, int last, const CellView& cell) {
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
      const QStringView text = cell(r, c);
      cells[size_t(r) * width + (c - first)] = {text, sortNumber(text)};
    }
  return mergeOrder(cells, n, width);
}

}  // namespace

void setupGrid(Grid* grid, const QList<GridColumn>& columns) {
  grid->setSortingEnabled(false);
  QList<GridRows::Column> titles;
  for (const GridColumn& col : columns) titles.append({col.title, qtAlignment(col.alignment)});
  grid->gridRows().setColumns(std::move(titles));
  for (int c = 0; c < columns.size(); ++c) {
    const GridColumn& col = columns.at(c);
    if (col.widthTwips <= 0) {
      grid->setColumnHidden(c, true);
    } else {
      grid->setColumnHidden(c, false);
      grid->setColumnWidth(c, twips(col.widthTwips));
    }
  }
  grid->verticalHeader()->setVisible(false);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

int rows(const Grid* grid) { return grid->gridRows().count() + 1; }

void setRows(Grid* grid, int count) { grid->gridRows().resize(count > 1 ? count - 1 : 0); }

int cols(const Grid* grid) { return grid->gridRows().width(); }

void addRow(Grid* grid, const QStringList& cells) { grid->gridRows().append(cells); }

void addItem(Grid* grid, const QString& tabJoined) { addRow(grid, tabJoined.split(u'\t')); }

void fillGrid(Grid* grid, base::TextRows rows) {
  // A new model state resets the views quietly: no current cell, nothing selected, no signal.
  if (!grid->gridRows().replace(std::move(rows))) {
    grid->selectionModel()->reset();
    grid->viewport()->update();
  }
  grid->scrollToTop();
}

void showSource(Grid* grid, std::shared_ptr<const GridSource> source) {
  grid->gridRows().show(std::move(source));
  grid->scrollToTop();
}

void sourceRowsAdded(Grid* grid) { grid->gridRows().sourceGrew(); }

bool showsSource(const Grid* grid) { return grid->gridRows().showsSource(); }

void fillGrid(Grid* grid, int rowCount, const CellText& cell) {
  const int width = cols(grid);
  base::TextRows rows(width);
  rows.reserve(std::max(rowCount, 0));
  QVarLengthArray<QStringView, 16> cells(width);
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < width; ++c) cells[c] = cell(r, c);
    rows.append(cells.constData(), width);
  }
  fillGrid(grid, std::move(rows));
}

void fillGrid(Grid* grid, const QList<QStringList>& rows) {
  const QString none;
  fillGrid(grid, int(rows.size()), [&](int r, int c) -> const QString& {
    const QStringList& cells = rows.at(r);
    return c < cells.size() ? cells.at(c) : none;
  });
}

QList<int> sortOrder(int rowCount, int first, int last, const CellText& cell) {
  return orderOf(rowCount, first, last, [&](int r, int c) { return QStringView(cell(r, c)); });
}

QList<int> sortOrder(const base::TextRows& rows, int first, int last) {
  if (first < 0 || last >= rows.width()) last = first - 1;  // no such columns: the rows as they are
  return orderOf(rows.size(), first, last, [&](int r, int c) { return rows.cell(r, c); });
}

void sortRows(base::TextRows& rows, int first, int last) {
  if (first < 0 || last >= rows.width()) return;
  const QList<int> order = sortOrder(rows, first, last);
  if (!inOrder(order)) rows.reorder(order);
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
  const GridRows& rows = grid->gridRows();
  if (col < 0 || col >= rows.width() || row < 0 || row > rows.count()) return QString();
  return row == 0 ? rows.column(col).title : rows.cellText(row - 1, col);
}

void setTextMatrix(Grid* grid, int row, int col, const QString& text) {
  GridRows& rows = grid->gridRows();
  if (col < 0 || col >= rows.width() || row < 0 || row > rows.count()) return;
  if (row == 0) rows.setTitle(col, text);
  else rows.setCell(row - 1, col, text);
}

int currentRow(const Grid* grid) { return grid->currentRow() + 1; }

void leaveNoCellCurrent(Grid* grid) { grid->leaveNoCellCurrent(); }

const QCollator& textCollator() {
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Persian, QLocale::Iran));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

void sortGrid(Grid* grid, int first, int last) {
  GridRows& rows = grid->gridRows();
  const int n = rows.count();
  if (n < 2 || first < 0 || last >= rows.width() || first > last) return;
  rows.own();
  const QList<int> order = orderOf(n, first, last, [&](int r, int c) { return rows.cell(r, c); });
  if (!inOrder(order)) rows.reorder(order);
}

void setCellBackground(Grid* grid, int row, int col, const QColor& colour) {
  GridRows& rows = grid->gridRows();
  if (row < 1 || row > rows.count() || col < 0 || col >= rows.width()) return;
  rows.setLook(row - 1, col, colour, Qt::BackgroundRole);
}

void setCellForeground(Grid* grid, int row, int col, const QColor& colour) {
  GridRows& rows = grid->gridRows();
  if (row < 1 || row > rows.count() || col < 0 || col >= rows.width()) return;
  rows.setLook(row - 1, col, colour, Qt::ForegroundRole);
}

const QColor& signColour(double value) { return value >= 0 ? kGreen : kRed; }

void colourBySign(Grid* grid, int row, int col, double value) { setCellBackground(grid, row, col, signColour(value)); }

void colourBySign(Grid* grid, int row, int col) {
  colourBySign(grid, row, col, base::parseShownNumber(textMatrix(grid, row, col)).value_or(0.0));
}

}  // namespace ui

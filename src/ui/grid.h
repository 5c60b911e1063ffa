#pragma once
// The grid and its routines, in the terms the windows use.
//
// Row numbering: row 0 is the header row, held by the table's horizontal header (the column
// titles); record rows are 1..rows(grid)-1 and sit in the table's rows 0..n-1. So
// textMatrix(g, 0, c) is column c's title, textMatrix(g, r, c) for r >= 1 is the text of table
// row r - 1, rows(g) == g->rowCount() + 1, and setRows(g, 1) leaves the header alone. Columns
// are numbered as the table numbers them.
//
// The grid is a table view over rows of its own, held as base::TextRows (the texts of all cells
// in one buffer): a cell is made into a string only when it is painted or read, so lists of a
// hundred thousand rows fill quickly and take little memory. Colours are kept only for the
// cells given one.
#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableView>

#include "base/text_rows.h"

class QCollator;

namespace ui {

class GridRows;

// The grid control of the windows. Its signals, in table rows (record row r of the numbering
// below is table row r - 1, -1 when there is none): cellClicked(row, col) is the click on a
// cell, cellDoubleClicked(row, col) the double click, currentCellChanged(row, col, previousRow,
// previousColumn) the change of the current cell (a refill leaves no current cell and sends
// none of them). Windows use it only through the routines below, those signals, the members
// here and what every item view has (enabled, focus, geometry, headers).
class Grid : public QTableView {
  Q_OBJECT

 public:
  explicit Grid(QWidget* parent = nullptr);
  ~Grid() override;

  // In table rows, as a table widget counts them.
  int rowCount() const;
  int columnCount() const;
  int currentRow() const;     // -1: none
  int currentColumn() const;  // -1: none
  // Makes the cell current and selects its row.
  void setCurrentCell(int row, int col);

  // The rows the grid shows (for the routines below).
  GridRows& gridRows() const { return *rows_; }

  // No cell current and no row selected, kept so to the end of a mouse press under way (see
  // ui::leaveNoCellCurrent).
  void leaveNoCellCurrent();

 signals:
  void cellClicked(int row, int column);
  void cellDoubleClicked(int row, int column);
  void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  GridRows* rows_;
  bool noneChosen_ = false;  // leaveNoCellCurrent was called during the mouse press under way
};

// Alignment codes of a column: 2 starts at the reading start (the right edge of a right-to-left
// grid, the left edge of a left-to-right one), 3 is centred.
namespace align {
constexpr int Left = 2;
constexpr int Centre = 3;
}  // namespace align

struct GridColumn {
  QString title;
  int widthTwips = 1000;   // 0: the column stays but does not show (the record key)
  int alignment = align::Left;
};

// Set-up, when the window opens: the columns, their titles, widths and alignments; a read-only
// grid that selects whole rows, with the header row only.
void setupGrid(Grid* grid, const QList<GridColumn>& columns);

// Row count including the header row; setRows(g, 1) removes every record row.
int rows(const Grid* grid);
void setRows(Grid* grid, int count);
int cols(const Grid* grid);

// Appends one record row from a tab-joined text (cells beyond the last column are dropped).
void addItem(Grid* grid, const QString& tabJoined);
// The same from separate cells.
void addRow(Grid* grid, const QStringList& cells);

// The text of cell col of row row, of rows a caller keeps in a shape of its own.
using CellText = std::function<const QString&(int row, int col)>;

// A whole refill: the same as setRows(grid, 1) followed by addRow(grid, row) for each row in
// turn -- no current cell and no selection afterwards (and no signal of it), no colour left,
// the list at its top -- but made for lists of many thousand rows: the view hears of the new
// contents once. A refill with the rows the grid already shows, none of them coloured, changes
// nothing but the current cell and the scroll position.
void fillGrid(Grid* grid, const QList<QStringList>& rows);
// The same for rowCount rows kept by the caller: cell(r, c) gives the text of each cell.
void fillGrid(Grid* grid, int rowCount, const CellText& cell);
// The same for rows made as the grid holds them, which it takes over without a copy (the
// quickest refill of a long list).
void fillGrid(Grid* grid, base::TextRows rows);

// Rows a caller keeps in a shape of its own (numbers, say), which the grid shows without copying
// them: a cell's text and colour are made only when the cell is painted or read, so a list of
// many thousand rows shows at once. The grid reads rowCount() when it is shown the source and when
// told of rows added; the rows it counted must not change while it shows them.
class GridSource {
 public:
  virtual ~GridSource() = default;
  virtual int rowCount() const = 0;
  // The text of cell col (0 .. the grid's columns - 1) of row row (0-based).
  virtual QString text(int row, int col) const = 0;
  // The cell's own background; invalid: the grid's own.
  virtual QColor background(int row, int col) const {
    Q_UNUSED(row);
    Q_UNUSED(col);
    return {};
  }
};

// A whole refill from a source: shows what fillGrid with its texts followed by
// setCellBackground of each coloured cell shows -- no current cell, no selection, the list at its
// top -- but makes no cell before it is needed. Any routine that changes the grid's rows (addRow,
// setRows with record rows left, setTextMatrix, a colour, a sort) first copies the source's rows
// into the grid, which then no longer reads the source; fillGrid, showSource and setRows(g, 1)
// let it go.
void showSource(Grid* grid, std::shared_ptr<const GridSource> source);
// The source the grid shows has more rows at its end than the grid counted (its owner appended
// them): they are shown as addRow shows rows. Nothing happens when the grid shows no source.
void sourceRowsAdded(Grid* grid);
// Whether the grid shows rows from a source (they were not copied into it).
bool showsSource(const Grid* grid);

// The generic sort of sortGrid (below) for rows that are not in a grid yet, so that they can be
// shown in order at once: sortRows(rows, first, last) followed by fillGrid(grid, rows) shows
// what fillGrid followed by sortGrid(grid, first, last) shows, without moving the grid's cells.
void sortRows(QList<QStringList>& rows, int first, int last);
inline void sortRows(QList<QStringList>& rows, int col) { sortRows(rows, col, col); }
void sortRows(base::TextRows& rows, int first, int last);
// The order sortRows gives these rows, without moving them: the i-th row in order is the
// returned list's i-th entry.
QList<int> sortOrder(const base::TextRows& rows, int first, int last);
// The number a cell reads as to the generic sort; none when it is compared as text. Rows whose
// sort cells all read as numbers are in a strict order: by those numbers, ties in the order the
// rows came in.
std::optional<double> sortNumber(QStringView text);
// The same order for rowCount rows kept by the caller, compared on cells first..last as
// cell(r, c) gives them: the i-th row in order is the returned list's i-th entry.
QList<int> sortOrder(int rowCount, int first, int last, const CellText& cell);

QString textMatrix(const Grid* grid, int row, int col);
void setTextMatrix(Grid* grid, int row, int col, const QString& text);

// The current row in the numbering above (0 when no record row is current).
int currentRow(const Grid* grid);

// No cell current and no row selected, as a refill leaves the grid, and none made current when
// the grid next takes the focus (an item view otherwise makes its first cell current then, as
// after a refill): only the user's next click or key in the grid makes a cell current. Called while
// a mouse press in the grid is under way (from a handler of the change of the current cell), it
// keeps the press from selecting the row that stands at its place once the handler is over.
void leaveNoCellCurrent(Grid* grid);

// The generic ascending sort of the record rows on columns first..last (compared in that order):
// two cells are compared as numbers when both read as numbers ("1,500" and "(1,500)" included),
// otherwise as text (Persian alphabetical order, case-insensitive). Equal rows keep their order;
// a row's cells, colours and alignments move with it. Each cell is read once, so sorting many
// thousand rows of whole numbers (codes, keys) is quick.
void sortGrid(Grid* grid, int first, int last);
inline void sortGrid(Grid* grid, int col) { sortGrid(grid, col, col); }

// The text order of the generic sort: Persian alphabetical order, case-insensitive. Name lists
// that are kept sorted use it too.
const QCollator& textCollator();

// The statement colour of an amount: green for 0 or more, red below 0.
const QColor& signColour(double value);
// Statement colouring of one amount cell: green for 0 or more, red below 0.
void colourBySign(Grid* grid, int row, int col, double value);
// The same, reading the value from the cell's text (an amount shown in parentheses is negative;
// a text that is no number counts as 0).
void colourBySign(Grid* grid, int row, int col);

// A cell's own colours (row in the numbering above); they move with their row in a sort and
// are dropped by a refill.
void setCellBackground(Grid* grid, int row, int col, const QColor& colour);
void setCellForeground(Grid* grid, int row, int col, const QColor& colour);

}  // namespace ui

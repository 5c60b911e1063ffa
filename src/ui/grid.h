#pragma once
// Grid routines over QTableWidget, in the terms the windows use.
//
// Row numbering: row 0 is the header row, held by the table's horizontal header (its item texts
// are the column titles); record rows are 1..rows(grid)-1 and sit in the table's rows 0..n-1.
// So textMatrix(g, 0, c) is column c's title, textMatrix(g, r, c) for r >= 1 is
// g->item(r - 1, c)'s text, rows(g) == g->rowCount() + 1, and setRows(g, 1) leaves the header
// alone. Columns are numbered as the table numbers them.
#include <QList>
#include <QString>
#include <QStringList>

class QColor;
class QTableWidget;

namespace ui {

// Alignment codes of a column: 2 follows the left edge, 3 is centred.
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
void setupGrid(QTableWidget* grid, const QList<GridColumn>& columns);

// Row count including the header row; setRows(g, 1) removes every record row.
int rows(const QTableWidget* grid);
void setRows(QTableWidget* grid, int count);
int cols(const QTableWidget* grid);

// Appends one record row from a tab-joined text (cells beyond the last column are dropped).
void addItem(QTableWidget* grid, const QString& tabJoined);
// The same from separate cells.
void addRow(QTableWidget* grid, const QStringList& cells);

QString textMatrix(const QTableWidget* grid, int row, int col);
void setTextMatrix(QTableWidget* grid, int row, int col, const QString& text);

// The current row in the numbering above (0 when no record row is current).
int currentRow(const QTableWidget* grid);

// The generic ascending sort of the record rows on columns first..last (compared in that order):
// two cells are compared as numbers when both read as numbers ("1,500" and "(1,500)" included),
// otherwise as text (Persian alphabetical order, case-insensitive). Equal rows keep their order;
// a row's cells, colours and alignments move with it.
void sortGrid(QTableWidget* grid, int first, int last);
inline void sortGrid(QTableWidget* grid, int col) { sortGrid(grid, col, col); }

// Statement colouring of one amount cell: green for 0 or more, red below 0.
void colourBySign(QTableWidget* grid, int row, int col, double value);
// The same, reading the value from the cell's text (an amount shown in parentheses is negative;
// a text that is no number counts as 0).
void colourBySign(QTableWidget* grid, int row, int col);

void setCellBackground(QTableWidget* grid, int row, int col, const QColor& colour);

}  // namespace ui

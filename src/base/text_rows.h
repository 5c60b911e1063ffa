#pragma once
// Rows of texts of a fixed width, held compactly for lists of many thousand rows: the cells of
// every row are written one after the other into one character buffer, and each row keeps where
// it starts and where each of its cells ends. Filling a row allocates nothing (the buffer grows
// as a whole), sorting moves only the row positions, and a cell is read as a view.
#include <initializer_list>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace base {

class TextRows {
 public:
  explicit TextRows(int width) : width_(width) {}

  int width() const { return width_; }
  int size() const { return int(starts_.size()); }
  // Room for this many rows of about this many characters each.
  void reserve(int rows, int charsPerRow = 0);

  // Appends a row; cells beyond the width are dropped, missing ones are empty.
  void append(const QStringView* cells, qsizetype count);
  void append(std::initializer_list<QStringView> cells) { append(cells.begin(), qsizetype(cells.size())); }
  void append(const QStringList& cells);
  // Puts a row in at this position (0 to size()), the rows from there on moving one down.
  void insert(int row, const QStringView* cells, qsizetype count);

  QStringView cell(int row, int col) const {
    const size_t at = size_t(row) * width_;
    const quint32 start = col == 0 ? starts_[row] : ends_[at + col - 1];
    return QStringView(chars_).mid(start, ends_[at + col] - start);
  }
  void setCell(int row, int col, QStringView text);
  // Puts these cells in place of a row's (as append does; they must not view this buffer).
  void setRow(int row, const QStringView* cells, qsizetype count);
  void setRow(int row, std::initializer_list<QStringView> cells) { setRow(row, cells.begin(), qsizetype(cells.size())); }

  // Keeps the first n rows, or adds empty rows up to n.
  void resize(int rows);
  // Gives back the room for texts that reserve() made beyond what the rows hold.
  void squeeze() { chars_.squeeze(); }
  // Puts the rows in this order: the i-th row becomes the one that was order[i] (a permutation
  // of 0..size()-1). The texts stay where they are; only the rows' positions move.
  void reorder(const QList<int>& order);
  // The rows at these positions, in this order, as rows of their own (sharing this buffer until
  // either side writes, so making them copies no text).
  TextRows rowsAt(const QList<int>& positions) const;

  // The same width and the same texts, row by row and cell by cell.
  bool operator==(const TextRows& other) const;

 private:
  // Writes a row's cells at the end of the buffer and where each ends from ends_[endsAt] on.
  void writeCells(size_t endsAt, const QStringView* cells, qsizetype count);
  // Writes the rows into a new buffer once more than half of the old one is unused.
  void packWhenWasteful();
  QStringView rowText(int row) const {
    const quint32 start = starts_[row];
    return QStringView(chars_).mid(start, (width_ > 0 ? ends_[size_t(row) * width_ + width_ - 1] : start) - start);
  }

  int width_;
  QString chars_;                 // every row's cells, one after the other
  std::vector<quint32> starts_;   // where each row starts in chars_
  std::vector<quint32> ends_;     // where each cell ends in chars_, width_ per row
  qsizetype unused_ = 0;          // characters of rows rewritten elsewhere
};

}  // namespace base

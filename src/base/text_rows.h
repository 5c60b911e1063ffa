#pragma once
// Rows of texts of a fixed width, held compactly for lists of many thousand rows: each row is
// one string with its cells one after the other, plus the end of each cell in it. Filling a
// row costs one allocation, however many cells it has; a cell is read as a view.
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
  int size() const { return int(texts_.size()); }
  void reserve(int rows);

  // Appends a row; cells beyond the width are dropped, missing ones are empty.
  void append(const QStringView* cells, qsizetype count);
  void append(std::initializer_list<QStringView> cells) { append(cells.begin(), qsizetype(cells.size())); }
  void append(const QStringList& cells);

  QStringView cell(int row, int col) const {
    const size_t at = size_t(row) * width_;
    const quint32 start = col == 0 ? 0 : ends_[at + col - 1];
    return QStringView(texts_[row]).mid(start, ends_[at + col] - start);
  }
  void setCell(int row, int col, QStringView text);

  // Keeps the first n rows, or adds empty rows up to n.
  void resize(int rows);
  // Puts the rows in this order: the i-th row becomes the one that was order[i] (a permutation
  // of 0..size()-1).
  void reorder(const QList<int>& order);

  bool operator==(const TextRows& other) const = default;

 private:
  int width_;
  std::vector<QString> texts_;
  std::vector<quint32> ends_;  // width_ per row
};

}  // namespace base

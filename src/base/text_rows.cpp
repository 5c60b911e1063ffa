#include "base/text_rows.h"

#include <algorithm>
#include <cstring>

#include <QVarLengthArray>

namespace base {

void TextRows::reserve(int rows, int charsPerRow) {
  starts_.reserve(size_t(rows));
  ends_.reserve(size_t(rows) * width_);
  if (charsPerRow > 0) chars_.reserve(qsizetype(rows) * charsPerRow);
}

void TextRows::append(const QStringView* cells, qsizetype count) {
  starts_.push_back(quint32(chars_.size()));
  ends_.resize(ends_.size() + width_);
  writeCells(ends_.size() - width_, cells, count);
}

void TextRows::writeCells(size_t endsAt, const QStringView* cells, qsizetype count) {
  const qsizetype start = chars_.size();
  const qsizetype used = std::min<qsizetype>(count, width_);
  // The row's texts are copied into room made once for all of them.
  qsizetype length = 0;
  for (qsizetype c = 0; c < used; ++c) length += cells[c].size();
  if (length > 0) chars_.resize(start + length);
  QChar* out = length > 0 ? chars_.data() + start : nullptr;
  qsizetype end = start;
  for (qsizetype c = 0; c < width_; ++c) {
    if (c < used && !cells[c].isEmpty()) {
      std::memcpy(out + (end - start), cells[c].data(), size_t(cells[c].size()) * sizeof(QChar));
      end += cells[c].size();
    }
    ends_[endsAt + c] = quint32(end);
  }
}

void TextRows::append(const QStringList& cells) {
  QVarLengthArray<QStringView, 16> views;
  for (const QString& c : cells) views.append(c);
  append(views.constData(), views.size());
}

void TextRows::insert(int row, const QStringView* cells, qsizetype count) {
  append(cells, count);
  std::rotate(starts_.begin() + row, starts_.end() - 1, starts_.end());
  std::rotate(ends_.begin() + qsizetype(row) * width_, ends_.end() - width_, ends_.end());
}

void TextRows::setCell(int row, int col, QStringView text) {
  // The cells are copied out first: the row is written anew into the buffer they view.
  QVarLengthArray<QString, 16> cells;
  QVarLengthArray<QStringView, 16> views;
  for (int c = 0; c < width_; ++c) cells.append(c == col ? text.toString() : cell(row, c).toString());
  for (const QString& c : cells) views.append(c);
  setRow(row, views.constData(), views.size());
}

void TextRows::setRow(int row, const QStringView* cells, qsizetype count) {
  // The row is written anew at the end of the buffer; its old place is left unused. A full
  // buffer grows by a little, not twofold: a long list changes a row or two at a time.
  qsizetype length = 0;
  for (qsizetype c = 0; c < std::min<qsizetype>(count, width_); ++c) length += cells[c].size();
  if (chars_.size() + length > chars_.capacity()) chars_.reserve(chars_.size() + length + chars_.size() / 32);
  unused_ += rowText(row).size();
  starts_[row] = quint32(chars_.size());
  writeCells(size_t(row) * width_, cells, count);
  packWhenWasteful();
}

void TextRows::resize(int rows) {
  for (int r = rows; r < size(); ++r) unused_ += rowText(r).size();
  starts_.resize(size_t(rows), quint32(chars_.size()));
  ends_.resize(size_t(rows) * width_, quint32(chars_.size()));
  if (rows == 0) {
    chars_.clear();
    unused_ = 0;
  }
  packWhenWasteful();
}

void TextRows::reorder(const QList<int>& order) {
  const int n = int(order.size());
  std::vector<quint32> starts(n), ends(size_t(n) * width_);
  for (int i = 0; i < n; ++i) {
    starts[i] = starts_[order[i]];
    std::copy_n(ends_.begin() + qsizetype(order[i]) * width_, width_, ends.begin() + qsizetype(i) * width_);
  }
  starts_ = std::move(starts);
  ends_ = std::move(ends);
}

TextRows TextRows::rowsAt(const QList<int>& positions) const {
  // The new rows point into the same buffer (shared until one side writes to it): only the
  // positions are copied, so picking most of a long list costs little.
  TextRows rows(width_);
  rows.chars_ = chars_;
  rows.starts_.reserve(size_t(positions.size()));
  rows.ends_.reserve(size_t(positions.size()) * width_);
  qsizetype used = 0;
  for (int p : positions) {
    rows.starts_.push_back(starts_[p]);
    rows.ends_.insert(rows.ends_.end(), ends_.begin() + qsizetype(p) * width_, ends_.begin() + qsizetype(p + 1) * width_);
    used += rowText(p).size();
  }
  rows.unused_ = std::max<qsizetype>(chars_.size() - used, 0);
  return rows;
}

void TextRows::packWhenWasteful() {
  if (unused_ <= chars_.size() / 2) return;
  QString chars;
  chars.reserve(chars_.size() - unused_);
  for (int r = 0; r < size(); ++r) {
    const quint32 shift = quint32(chars.size()) - starts_[r];
    chars.append(rowText(r));
    starts_[r] += shift;
    for (int c = 0; c < width_; ++c) ends_[size_t(r) * width_ + c] += shift;
  }
  chars_ = std::move(chars);
  unused_ = 0;
}

bool TextRows::operator==(const TextRows& other) const {
  if (width_ != other.width_ || size() != other.size()) return false;
  // Rows made alike lie alike in their buffers: then one comparison does.
  if (starts_ == other.starts_ && ends_ == other.ends_ && QStringView(chars_) == QStringView(other.chars_)) return true;
  for (int r = 0; r < size(); ++r) {
    if (rowText(r) != other.rowText(r)) return false;
    const size_t at = size_t(r) * width_;
    for (int c = 0; c < width_; ++c)
      if (ends_[at + c] - starts_[r] != other.ends_[at + c] - other.starts_[r]) return false;
  }
  return true;
}

}  // namespace base

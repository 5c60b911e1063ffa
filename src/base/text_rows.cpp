#include "base/text_rows.h"

#include <algorithm>

#include <QVarLengthArray>

namespace base {

void TextRows::reserve(int rows) {
  texts_.reserve(size_t(rows));
  ends_.reserve(size_t(rows) * width_);
}

void TextRows::append(const QStringView* cells, qsizetype count) {
  const qsizetype used = std::min<qsizetype>(count, width_);
  qsizetype length = 0;
  for (qsizetype c = 0; c < used; ++c) length += cells[c].size();
  QString row(length, Qt::Uninitialized);
  QChar* out = row.data();
  for (qsizetype c = 0; c < width_; ++c) {
    if (c < used) {
      out = std::copy_n(cells[c].data(), cells[c].size(), out);
    }
    ends_.push_back(quint32(out - row.constData()));
  }
  texts_.push_back(std::move(row));
}

void TextRows::append(const QStringList& cells) {
  QVarLengthArray<QStringView, 16> views;
  for (const QString& c : cells) views.append(c);
  append(views.constData(), views.size());
}

void TextRows::setCell(int row, int col, QStringView text) {
  QString joined;
  joined.reserve(texts_[row].size() - cell(row, col).size() + text.size());
  const size_t at = size_t(row) * width_;
  for (int c = 0; c < width_; ++c) {
    joined += c == col ? text : cell(row, c);
    ends_[at + c] = quint32(joined.size());
  }
  texts_[row] = std::move(joined);
}

void TextRows::resize(int rows) {
  texts_.resize(size_t(rows));
  ends_.resize(size_t(rows) * width_, 0);
}

void TextRows::reorder(const QList<int>& order) {
  const int n = size();
  std::vector<QString> texts(n);
  std::vector<quint32> ends(size_t(n) * width_);
  for (int i = 0; i < n; ++i) {
    texts[i] = std::move(texts_[order[i]]);
    std::copy_n(ends_.begin() + qsizetype(order[i]) * width_, width_, ends.begin() + qsizetype(i) * width_);
  }
  texts_.swap(texts);
  ends_.swap(ends);
}

}  // namespace base
